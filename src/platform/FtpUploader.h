#pragma once

#include <string>

// Puts a file on an FTP server. The connection must turn to TLS before the login, so the name and password never travel
// in the clear, and a server that will not do so gets neither; its certificate is verified as for HTTPS. Uploads run
// side by side without threads of ours and move on once a frame.
class FtpUploader final {
public:
    // Stores the file as "ftp://" + server + "/" + initialPath, joined with the file's name, in binary, on a
    // connection of its own, announcing the file's length. Every failure is swallowed.
    static void Upload(const std::string& filename, const std::string& server, const std::string& username,
                       const std::string& password, const std::string& initialPath);

    // Called by Platform once a frame: moves the uploads on and forgets those that ended.
    static void Poll();
    // Blocks until every upload has ended.
    static void AwaitAll();
    static void CancelAll();
    static int CountUnderWay();
};
