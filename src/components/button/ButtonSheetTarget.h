#pragma once

#include <QString>

class ButtonProperties;
class WysiwygComponentData;
class WysiwygModuleGeneric;

// What the button sheets edit in a selected component: the button style of a
// button, or that of a search box's button, and the label and tooltip of a
// language. Other kinds give no target.
struct ButtonSheetTarget
{
    enum Kind { None, Button, SearchBox };

    Kind kind = None;
    ButtonProperties *style = nullptr;
    WysiwygComponentData *data = nullptr;

    // Tells the kind by the module's class, as the sheets must.
    static ButtonSheetTarget of(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module);

    // The label and tooltip of a language, the language's texts created when
    // missing; empty for no target.
    QString label(const QString &language) const;
    QString tooltip(const QString &language) const;
    void setLabel(const QString &language, const QString &text) const;
    void setTooltip(const QString &language, const QString &text) const;
};
