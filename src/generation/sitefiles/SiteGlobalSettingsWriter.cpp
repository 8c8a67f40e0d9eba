/*
 * Builds the site's colours, flags and shop values as XML for Flash and as script for HTML, and
 * writes each form the project renders. The update function is the entry point: it leaves early
 * when the record is missing or not needed, then hands each form to StampedFileForm with a
 * function that makes the text on demand. Both texts take the theme colours from the same
 * siteColors() list, whose positions select the names in the two key tables. They dereference the
 * project's record without a test, so a caller other than update must check it first.
 */
#include "generation/sitefiles/SiteGlobalSettingsWriter.h"

#include "generation/sitefiles/StampedFileForm.h"
#include "core/general/ColorText.h"
#include "core/general/TextPacker.h"
#include "core/platform/PlatformFunctions.h"
#include "core/web/CssText.h"
#include "core/web/JsText.h"
#include "model/generation/ProjectGeneration.h"
#include "model/sitedata/AtomicWrite.h"
#include "model/sitedata/SiteGlobalSettings.h"
#include "project/core/WebProject.h"

#include <QPalette>

namespace {

// The key at position i names the colour at position i of siteColors(). The loops run over the
// colours, not over this table, so that list must not grow past these sixteen keys, and a new
// colour needs a key at the same position in both tables.
const char *const xmlKeys[] = {
    "theme_color0", "theme_color1", "theme_color2", "theme_color_text", "theme_color_text_button",
    "theme_color_bg1_button", "theme_color_bg2_button", "theme_color_gloss_button",
    "theme_color_bg1_close_button", "theme_color_bg2_close_button",
    "theme_color_text_close_button", "theme_color_gloss_close_button",
    "theme_tooltip_color_border", "theme_tooltip_color_bg1", "theme_tooltip_color_bg2",
    "theme_tooltip_color_text"};
// Same order as xmlKeys: position 4 is theme_color_text_button there and button_text here,
// position 11 is theme_color_gloss_close_button there and button_close_gloss here.
const char *const scriptKeys[] = {
    "color0", "color1", "color2", "color_text", "button_text", "button_bg1", "button_bg2",
    "button_gloss", "button_close_bg1", "button_close_bg2", "button_close_text",
    "button_close_gloss", "tooltip_border", "tooltip_bg1", "tooltip_bg2", "tooltip_text"};

QString themeColorXml(const ColorPalette &palette)
{
    // Each palette colour is written once per role, so three colours give fifteen objects. The
    // numbers 2 to 5 are the QPalette roles Light, Midlight, Dark and Mid.
    static const int roles[] = {TmsrlColor::paletteColorRole, 2, 3, 4, 5};
    QString text;
    for (int i = 0; i < palette.colors().size(); ++i) {
        for (int role : roles) {
            text += QStringLiteral("<object class='WebSiteThemeColor'>\n");
            text += QStringLiteral("<n_col v=\"%1\"/>\n").arg(i);
            // The role of the plain palette colour is an internal number; the file carries -1 for
            // it, while the other roles keep their QPalette numbers.
            text += QStringLiteral("<role v=\"%1\"/>\n").arg(role == TmsrlColor::paletteColorRole ? -1 : role);
            text += QStringLiteral("<color v=\"%1\"/>\n")
                        .arg(QLatin1Char('#') + colorToString(palette.dynamicColor(i, QPalette::ColorRole(role))));
            text += QStringLiteral("</object>\n");
        }
    }
    return text;
}

} // namespace

namespace SiteGlobalSettingsWriter {

QString gridFitTypeName(int type)
{
    switch (type) {
    case 0:
        return QStringLiteral("none");
    case 1:
        return QStringLiteral("pixel");
    case 2:
        return QStringLiteral("subpixel");
    default:
        return QStringLiteral("undefined");
    }
}

// The font values come as a parameter, not from the project, because they belong to the build's
// target. The caller must pass the same ones it put into the stamp, or the stamp would describe
// another text.
QString xmlText(WebProject &project, const ShopValues &shop, const GenerationTarget::TextOutlines &fonts)
{
    const SiteGlobalSettings &record = *project.siteGlobalSettings();
    const ProjectGeneralSettings &settings = project.generalSettings();
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<object id='WebSiteGlobalSetting'>\n");
    text += SiteDataFile::xmlBoolValue(QStringLiteral("use_tooltip_FF_patch_for_external_links"), settings.usePatchFfToOpenLink);
    text += SiteDataFile::xmlBoolValue(QStringLiteral("has_dhtml_version"), project.hasHtmlRendering());
    text += SiteDataFile::xmlBoolValue(QStringLiteral("flash_font_vectorization_enabled"), settings.forceTextVectorization);
    text += SiteDataFile::xmlIntValue(QStringLiteral("flash_font_thickness"), fonts.thickness);
    text += SiteDataFile::xmlIntValue(QStringLiteral("flash_font_sharpness"), fonts.sharpness);
    text += SiteDataFile::xmlValue(QStringLiteral("flash_font_grid_fit_type"), gridFitTypeName(fonts.gridFitType));
    text += SiteDataFile::xmlValue(QStringLiteral("counter_id"), hashedMachineIdentifier());
    text += SiteDataFile::xmlValue(QStringLiteral("os"), windowsVersionName());
    // The test uses the payment types ShopSettingsText works out from the shop values, not the raw
    // list. Without PayPal the element is left out, not written as 0.
    if (ShopSettingsText::paymentTypes(shop).contains(QStringLiteral("paypal")))
        text += SiteDataFile::xmlValue(QStringLiteral("paypal_l"), QStringLiteral("1"));
    text += QStringLiteral("<site_theme class='WebSiteTheme'>\n");
    text += themeColorXml(record.harmony().palette);
    text += QStringLiteral("</site_theme>\n");
    text += ShopSettingsText::xml(shop);
    const QList<TmsrlColor> colors = record.uiSettings().siteColors();
    for (qsizetype i = 0; i < colors.size(); ++i)
        text += SiteDataFile::xmlColorValue(QString::fromLatin1(xmlKeys[i]), colors.at(i));
    text += QStringLiteral("</object>\n");
    return text;
}

// One pass over the colours fills both lists, so the array, read by position, and the object, read
// by name, hold the same colours.
QString scriptText(WebProject &project, const ShopValues &shop)
{
    const QList<TmsrlColor> colors = project.siteGlobalSettings()->uiSettings().siteColors();
    QStringList quoted;
    QStringList members;
    for (qsizetype i = 0; i < colors.size(); ++i) {
        const QColor color = colors.at(i).toQColor();
        quoted.append(QLatin1Char('"') + cssColor(color) + QLatin1Char('"'));
        members.append(jsColorMember(QString::fromLatin1(scriptKeys[i]), color));
    }
    // The line breaks are part of the syntax: the statements have no semicolons, so the break
    // before the next var is what ends each one.
    return QStringLiteral("var CONST_PV_GLOBAL_COLOR_THEME=[") + quoted.join(QLatin1Char(','))
           + QStringLiteral("]\nvar PV_GLOBAL_COLOR_THEME={") + members.join(QLatin1Char(','))
           + QStringLiteral("}\nvar CONST_PV_GLOBAL_SETTINGS={") + ShopSettingsText::scriptMembers(shop)
           + QStringLiteral("}\n");
}

bool update(ProjectGeneration &generation, WebProject &project, const ShopValues &shop)
{
    SiteGlobalSettings *record = project.siteGlobalSettings();
    // Having nothing to write counts as success, so such a site does not make the build fail.
    if (!record || !record->isNeeded())
        return true;
    bool ok = true;
    ModificationStamp &stamp = record->stamp();
    if (project.hasFlashRendering()) {
        // The text vectorisation preferences are the program's, not the
        // site's: the file written with other ones is out of date when they
        // change, whatever the site's own stamp says. They are the ones the
        // build was asked with.
        const GenerationTarget::TextOutlines &fonts = generation.target().textOutlines;
        // Thickness 10, sharpness 20 and grid fit 1 add "/fonts 10 20 1" to the site's stamp; a
        // change in one of the three is enough to have the XML written again.
        const QString fontsStamp = QStringLiteral("/fonts %1 %2 %3")
                                       .arg(fonts.thickness)
                                       .arg(fonts.sharpness)
                                       .arg(fonts.gridFitType);
        // The captures are references to locals, which is sound because the write calls this
        // function before it returns and does not keep it.
        const auto text = [&project, &shop, &fonts]() {
            QString xml = xmlText(project, shop, fonts);
            if (project.generalSettings().compressXmlDatas) {
                const QString packed = compressText(xml);
                // An empty result from the packer means there is no packed form, and the plain XML
                // is written instead of an empty file.
                if (!packed.isEmpty())
                    xml = packed;
            }
            return xml;
        };
        // The call stands before "&& ok" so that it runs whatever happened earlier; the script
        // below depends on this order to be written even after the XML has failed.
        ok = StampedFileForm::write(generation, stamp.name(), stamp.stamp() + fontsStamp, text) && ok;
    }
    if (project.hasHtmlRendering()) {
        QString name = stamp.name();
        // The script shares the record's stamp name: "tmsrl_site_global_settings.xml" becomes
        // "pv_site_global_settings.js". Both replacements are needed to give the name the HTML
        // pages' form uses.
        name.replace(QStringLiteral(".xml"), QStringLiteral(".js"));
        name.replace(QStringLiteral("tmsrl_"), QStringLiteral("pv_"));
        // The font preferences are not part of this stamp because scriptText does not read them;
        // changing them leaves the script alone.
        ok = StampedFileForm::write(generation, name, stamp.stamp() + QStringLiteral("js"),
                                    [&project, &shop]() { return scriptText(project, shop); })
             && ok;
    }
    return ok;
}

} // namespace SiteGlobalSettingsWriter
