#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <QPointer>

class TmsrlLinkWidget;

// The inspector tab that edits the link of the one selected component whose
// kind carries a link (image, colour zone, button): a link editor bound to
// that link field through the properties manager.
class InspectorHyperlink : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorHyperlink(QWidget *parent = nullptr);

    QString iconFileName() const override;
    bool acceptsMultiSelection() const override { return false; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override;

    // Image and button sheets widen the offered kinds (the set stays).
    void setAllowedLinkTypes(int kinds);
    TmsrlLinkWidget *linkWidget() const;

private:
    QPointer<TmsrlLinkWidget> m_link;
};
