/*
 * Indexes panels and pages by name at start, then switches pages by setting each indexed panel
 * active or inactive. The current and previous page names are kept so that a switch can be undone.
 */
#include "shell/widgets/UIServer.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "ingame/display/CPanel.h"

REGISTER_COMPONENT(UIServer);

namespace {

// A page's mark for a panel that it leaves as it is.
constexpr char kLeaveAsItIs = '?';

} // namespace

void UIServer::Page::Describe(Fields<Page>& f)
{
    f.Field("name", &Page::name);
    f.Field("panels", &Page::panels);
}

void UIServer::Describe(Fields<UIServer>& f)
{
    f.Field("defaultPage", &UIServer::defaultPage);
    f.Field("pages", &UIServer::pages);
    f.Operation("ShowPage", &UIServer::ShowPage);
    f.Operation("ShowPreviousPage", &UIServer::ShowPreviousPage);
    f.Operation("HideAll", &UIServer::HideAll);
    f.Operation("SetPause", &UIServer::SetPause);
}

void UIServer::OnCreate()
{
    main = *this;
}

void UIServer::OnStart()
{
    // ShowPage looks names up in these tables, so they must be built first.
    ArraysConvertation();
    if (!defaultPage.empty())
        ShowPage(defaultPage);
}

void UIServer::ArraysConvertation()
{
    dPanels.clear();
    dPages.clear();
    // Two panels of one name are one entry: the first found, parents before children.
    for (const Ref<CPanel>& panel : GetComponentsInChildren<CPanel>(true))
        dPanels.try_emplace(panel->GetObject().Name(), panel);
    // Pages that share a name merge into one set of panels.
    for (const Page& page : pages)
        dPages[page.name].insert(page.panels.begin(), page.panels.end());
}

void UIServer::ShowPage(std::string p)
{
    if (CPanel::uiAnimation > 0 || p == currentPage)
        return;
    const auto page = dPages.find(p);
    if (page == dPages.end())
        return;
    previousPage = currentPage;
    currentPage = p;
    for (const auto& [name, panel] : dPanels) {
        // For a page listing "A" and "?B", with panels A, B and C, A is shown, B is left alone and
        // C is hidden.
        if (!panel || page->second.contains(kLeaveAsItIs + name))
            continue;
        panel->SetActive(page->second.contains(name));
    }
}

void UIServer::ShowPreviousPage()
{
    // The name is passed by value, so it survives ShowPage overwriting `previousPage`. Calling
    // this twice returns to the page it started from.
    ShowPage(previousPage);
}

void UIServer::HideAll()
{
    for (const auto& [name, panel] : dPanels)
        if (panel)
            panel->SetActive(false);
}

void UIServer::SetPause(bool p)
{
    // Resuming sets the scale to 1, not to whatever it was before the pause.
    Time::SetScale(p ? 0.f : 1.f);
}
