/*
 * Provides an empty sheet and registers it with the inspector's factory. It creates no controls of
 * its own; it sets a font that widgets placed inside can inherit.
 */
#include "components/text/InspectorRichText.h"

#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCoreApplication>

namespace {
// The comma expression makes the registration run while this constant is initialised, and then
// yields true as its value.
const bool richTextSheetRegistered =
    (WysiwygInspectorSheetFactory::registerSheet<InspectorRichText>(), true);
} // namespace

InspectorRichText::InspectorRichText(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("inspect_richtextClass"));
    resize(206, 379);
    QFont sheetFont = font();
    sheetFont.setPointSizeF(pointsBesideSystemFont(11));
    sheetFont.setWeight(QFont::Normal);
    setFont(sheetFont);
    setAutoFillBackground(false);
    setWindowTitle(QCoreApplication::translate("inspect_richtextClass", "inspect_richtextClass"));
}

void InspectorRichText::refresh(WysiwygComponentData *, WysiwygModuleGeneric *module)
{
    // The toolbar works on the editor directly: nothing to bind.
    Q_UNUSED(module);
}

#include "moc_InspectorRichText.cpp"
