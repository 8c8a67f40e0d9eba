#pragma once

#include "components/playernavbar/NavbarDesignWidgets.h"
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <memory>

// The player bar's look of the selected videos on a sheet of its own. The
// video names only its general sheet (which has the same widgets on its
// "Design" tab), so this sheet is created with the others but not shown for
// a video.
class InspectorVideo_design : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorVideo_design(QWidget *parent = nullptr);
    ~InspectorVideo_design() override;

    QString iconFileName() const override { return QStringLiteral("general_button.png"); }
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 400; }

    std::unique_ptr<NavbarDesignWidgets> navbar;
};
