#pragma once

#include "components/playernavbar/NavbarDesignWidgets.h"
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <memory>

// The look of the sound player's bar: whether it shows, its button and bar
// colours and its two display switches.
class InspectorSound_design : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorSound_design(QWidget *parent = nullptr);
    ~InspectorSound_design() override;

    QString iconFileName() const override { return QStringLiteral("general_button.png"); }
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;

    std::unique_ptr<NavbarDesignWidgets> navbar;
};
