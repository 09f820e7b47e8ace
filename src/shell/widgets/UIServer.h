#pragma once

#include "engine/scene/Component.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CPanel;

// Shows named pages, each a set of animated panels below it: showing a page shows its panels and hides the others.
// A page that names a panel as "?Name" leaves that panel as it is. The booster buttons of the level screen switch
// pages through `main`.
class UIServer final : public Component {
public:
    struct Page {
        static void Describe(Fields<Page>& f);

        std::string name;
        std::vector<std::string> panels;
    };

    static void Describe(Fields<UIServer>& f);
    static inline Ref<UIServer> main;

    void OnCreate() override;
    void OnStart() override;

    // Ignored while a panel animates, for the page shown, and for a page that is not defined.
    void ShowPage(std::string p);
    void ShowPreviousPage();
    void HideAll();
    // Stops the game's time, or lets it run.
    void SetPause(bool p);
    // Builds the tables of panels and pages from the scene's content.
    void ArraysConvertation();

    std::string currentPage;
    std::string defaultPage;
    std::map<std::string, std::set<std::string>> dPages;
    std::map<std::string, Ref<CPanel>> dPanels;
    std::vector<Page> pages;
    std::string previousPage;
};
