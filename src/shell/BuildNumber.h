#pragma once

#include <string>

// The texts that name this build, for the title and the options. Each is read from its resource on first use; one that
// is missing gives an empty text and is looked for again the next time.
class BuildNumber final {
public:
    static const std::string& GetJenkinsBuildVersion();
    static const std::string& GetGitLashHash();
    static const std::string& GetSVNRevision();

    static inline std::string svnVersion;
    static inline std::string svnBuildDate;
    static inline std::string jenkinsBuildVersion;
    static inline std::string gitLastHash;
};
