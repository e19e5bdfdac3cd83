#pragma once
// TFAbout, the about box, without its widgets: the component table and the
// editor that fills it (version, build date, platform, the maker's links),
// copies the program information to the clipboard and opens the links.

#include <functional>
#include <string>

#include "app/ui/component.h"
#include "app/ui/dialogs.h"

namespace korv::ui {

inline constexpr const char* kAboutFormName = "FAbout";

struct AboutComponents {
    Handle<ComponentKind::Panel> pnlMain, pnlBrand, pnlBrandName, pnlInfo, pnlFooter;
    Handle<ComponentKind::Image> imgLogo;
    Handle<ComponentKind::Label> lblBrand, lblBrandAccent, lblBrand1, lblDescription, lblExperience, lblVersion,
        lblVersionValue, lblBuild, lblBuildValue, lblPlatform, lblPlatformValue, lblAuthor;
    Handle<ComponentKind::LinkLabel> linkWebsite, linkEmailPrimary, linkEmailReserve;
    Handle<ComponentKind::Button> btnCopy, btnClose;
};

void BuildAboutForm(FormModel& form, AboutComponents& c);

// The information text the copy button puts on the clipboard: the name,
// version and build date, then the platform, each line ended.
std::string AboutInformationText();

class AboutEditor {
public:
    AboutEditor(DesktopLauncher& launcher, Clipboard& clipboard);
    AboutEditor(const AboutEditor&) = delete;
    AboutEditor& operator=(const AboutEditor&) = delete;

    FormModel& model() { return model_; }
    const AboutComponents& components() const { return c_; }
    // FillAboutBox, done at creation.
    const std::string& information() const { return information_; }

    // btnCopy, btnClose and the links.
    void OnClicked(Component& c);
    // The form asks its window to close.
    std::function<void()> close;

private:
    void Fill();
    FormModel model_;
    AboutComponents c_;
    DesktopLauncher& launcher_;
    Clipboard& clipboard_;
    std::string information_;
};

}  // namespace korv::ui
