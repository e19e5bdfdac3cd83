/*
 * Builds the about box as a table of components, fills in its texts and reacts to its clicks. The
 * constructor runs BuildAboutForm, which binds the handles, and then Fill, which sets captions
 * through them, so that order is fixed. The link captions double as the targets that OnClicked
 * opens, and the copied text is prepared in Fill and kept until the button is pressed.
 */
#include "app/ui/about_box.h"

#include "app/languages.h"
#include "app/paths.h"
#include "app/ui/form_translation.h"
#include "app/ui/language_texts.h"

namespace korv::ui {
namespace {

using K = ComponentKind;

// "dd.mm.yyyy" as "yyyy/mm/dd"; anything else as it is.
std::string BuildDateSlashed() {
    const std::string d = app::BuildDateText();
    // Length 10 with dots at positions 2 and 5 keeps the three substr calls in range; whether the
    // rest are digits is not checked.
    if (d.size() != 10 || d[2] != '.' || d[5] != '.') return d;
    return d.substr(6, 4) + "/" + d.substr(3, 2) + "/" + d.substr(0, 2);
}

}  // namespace

void BuildAboutForm(FormModel& form, AboutComponents& c) {
    // The short name in its three colours (stored as 0x00BBGGRR): the same
    // in every language.
    const TextStyle blue{.color = 0x8C4E1F, .size = 22, .bold = true};
    // Reading the stored value from its low byte gives red C8, green 28, blue 28. The blue above,
    // 0x8C4E1F, is red 1F, green 4E, blue 8C.
    const TextStyle red{.color = 0x2828C8, .size = 22, .bold = true};
    const TextStyle dark{.color = 0x3C3C3C, .size = 22, .bold = true};
    const TextStyle value{.bold = true};
    // Each parent's row stands above the rows that name it. In the grid panels, at holds row,
    // column and then the spans: {0, 0, 1, 2} is the first row across both columns, and {2, 0}
    // with {2, 1} is a label beside its value. lblFooterGap has no handle, as it only takes up the
    // free width in front of the two buttons. Rows without text get their captions in Fill, apart
    // from the panels.
    form.Build({
        {.name = "pnlMain", .kind = K::Panel, .flags = cfHorizontal | cfExpand, .bind = &c.pnlMain},
        {.name = "pnlBrand", .kind = K::Panel, .parent = "pnlMain", .bind = &c.pnlBrand},
        {.name = "imgLogo", .kind = K::Image, .parent = "pnlBrand", .text = "KORV120_ABOUT_LOGO", .flags = cfFit,
         .size = {128, 128}, .bind = &c.imgLogo},
        {.name = "pnlBrandName", .kind = K::Panel, .parent = "pnlBrand", .flags = cfHorizontal, .bind = &c.pnlBrandName},
        {.name = "lblBrand", .kind = K::Label, .parent = "pnlBrandName", .text = "KORV", .style = blue,
         .bind = &c.lblBrand},
        {.name = "lblBrandAccent", .kind = K::Label, .parent = "pnlBrandName", .text = "120", .style = red,
         .bind = &c.lblBrandAccent},
        {.name = "lblBrand1", .kind = K::Label, .parent = "pnlBrandName", .text = "LXv6", .style = dark,
         .bind = &c.lblBrand1},
        {.name = "pnlInfo", .kind = K::Panel, .parent = "pnlMain", .flags = cfGrid | cfExpand, .bind = &c.pnlInfo},
        {.name = "lblDescription", .kind = K::Label, .parent = "pnlInfo", .at = {0, 0, 1, 2},
         .style = {.size = 13, .bold = true}, .bind = &c.lblDescription},
        {.name = "lblExperience", .kind = K::Label, .parent = "pnlInfo", .at = {1, 0, 1, 2}, .bind = &c.lblExperience},
        {.name = "lblVersion", .kind = K::Label, .parent = "pnlInfo", .at = {2, 0}, .bind = &c.lblVersion},
        {.name = "lblVersionValue", .kind = K::Label, .parent = "pnlInfo", .at = {2, 1}, .style = value,
         .bind = &c.lblVersionValue},
        {.name = "lblBuild", .kind = K::Label, .parent = "pnlInfo", .at = {3, 0}, .bind = &c.lblBuild},
        {.name = "lblBuildValue", .kind = K::Label, .parent = "pnlInfo", .at = {3, 1}, .style = value,
         .bind = &c.lblBuildValue},
        {.name = "lblPlatform", .kind = K::Label, .parent = "pnlInfo", .at = {4, 0}, .bind = &c.lblPlatform},
        {.name = "lblPlatformValue", .kind = K::Label, .parent = "pnlInfo", .at = {4, 1}, .style = value,
         .bind = &c.lblPlatformValue},
        {.name = "pnlFooter", .kind = K::Panel, .flags = cfGrid, .bind = &c.pnlFooter},
        {.name = "lblAuthor", .kind = K::Label, .parent = "pnlFooter", .text = "Разработка: команда KORV120",
         .at = {0, 0, 1, 3}, .bind = &c.lblAuthor},
        {.name = "linkWebsite", .kind = K::LinkLabel, .parent = "pnlFooter", .at = {1, 0, 1, 3},
         .bind = &c.linkWebsite},
        {.name = "linkEmailPrimary", .kind = K::LinkLabel, .parent = "pnlFooter", .at = {2, 0, 1, 3},
         .bind = &c.linkEmailPrimary},
        {.name = "linkEmailReserve", .kind = K::LinkLabel, .parent = "pnlFooter", .at = {3, 0, 1, 3},
         .bind = &c.linkEmailReserve},
        {.name = "lblFooterGap", .kind = K::Label, .parent = "pnlFooter", .flags = cfExpand, .at = {4, 0}},
        {.name = "btnCopy", .kind = K::Button, .parent = "pnlFooter", .at = {4, 1}, .bind = &c.btnCopy},
        {.name = "btnClose", .kind = K::Button, .parent = "pnlFooter", .at = {4, 2}, .bind = &c.btnClose},
    });
    // Has to follow Build, which sets the handles used here.
    c.pnlBrand->SetSpacing({0, 0, 16, 0});
    c.pnlFooter->SetSpacing({0, 12, 0, 0});
}

// Uses the slashed date, unlike the dialog, which shows the date as BuildDateText returns it. The
// text has no translated parts, so it reads the same in every language.
std::string AboutInformationText() {
    // A space between the name and the version, so that "v6" and the
    // version's first number cannot be read as one.
    return "KORV120LXv6 " + app::ProgramVersionText() + " · " + BuildDateSlashed() + "\n" + app::PlatformText() + "\n";
}

// Keeps references to launcher and clipboard, so both must outlive the editor. Fill is private and
// called only here: a box that is already open keeps the language it was created with.
AboutEditor::AboutEditor(DesktopLauncher& launcher, Clipboard& clipboard)
    : model_(kAboutFormName), launcher_(launcher), clipboard_(clipboard) {
    BuildAboutForm(model_, c_);
    Fill();
}

void AboutEditor::Fill() {
    // Runs first so that the captions set below replace whatever the general translation put on
    // the same components.
    TranslateFormCaptions(model_, CurrentLanguageTexts());
    model_.SetCaption(app::LangTextDef("about.title", "О программе"));
    c_.lblDescription->SetCaption(app::LangTextDef("about.description", "Программа расчёта эквивалентов сети"));
    c_.lblExperience->SetCaption(app::LangTextDef("about.experience", "Более 30 лет опыта"));
    c_.lblBuild->SetCaption(app::LangTextDef("about.build", "Дата сборки"));
    c_.lblPlatform->SetCaption(app::LangTextDef("about.platform", "Платформа"));
    c_.lblVersion->SetCaption(app::LangTextDef("main.version", "Версия"));
    c_.lblVersionValue->SetCaption(app::ProgramVersionText());
    c_.lblBuildValue->SetCaption(app::BuildDateText());
    c_.lblPlatformValue->SetCaption(app::PlatformText());
    information_ = AboutInformationText();
    c_.linkWebsite->SetCaption(app::GetVendorWebsite());
    c_.linkEmailPrimary->SetCaption(app::GetSupportEmail());
    c_.linkEmailReserve->SetCaption(app::GeneralSupportEmail());
    // Without a regional address the primary link falls back to the general one, and the reserve
    // link would repeat it; it is therefore shown only when a regional address exists.
    c_.linkEmailReserve->SetVisible(!app::RegionalSupportEmail().empty());
    c_.btnClose->SetCaption(app::LangTextDef("about.close", "Закрыть"));
    c_.btnCopy->SetCaption(app::LangTextDef("about.copy", "Копировать сведения"));
}

// Components are told apart by address, not by name. The website must be tested before the
// LinkLabel branch: it is a link label too and would otherwise be opened as a mail address.
void AboutEditor::OnClicked(Component& c) {
    if (&c == c_.btnCopy.get()) {
        clipboard_.SetText(information_);
    } else if (&c == c_.btnClose.get()) {
        // close stays empty until the window assigns it, and calling an empty std::function
        // throws.
        if (close) close();
    } else if (&c == c_.linkWebsite.get()) {
        const std::string site = c.Caption();
        launcher_.OpenUri(site.find("://") == std::string::npos ? "https://" + site : site);
    } else if (c.kind() == ComponentKind::LinkLabel) {
        launcher_.OpenUri("mailto:" + c.Caption());
    }
}

}  // namespace korv::ui
