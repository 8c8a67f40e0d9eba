#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class WysiwygInspector;
class WysiwygInspectorSheet;

// The sheets the inspector can show, by class name. Each component kind
// registers its sheets at start-up; each new inspector can make one
// instance of every registered sheet, its button standing in the fixed order
// of the program's sheet table, so the buttons always stand in the same
// order whatever order the kinds registered in.
namespace WysiwygInspectorSheetFactory {

using Creator = std::function<WysiwygInspectorSheet *(QWidget *parent)>;

// The sheet classes in button order.
const QStringList &sheetOrder();

// A later registration of the same name replaces the earlier one.
void registerSheet(const QString &className, Creator creator);
void unregisterSheet(const QString &className);
bool isRegistered(const QString &className);

template <typename Sheet>
void registerSheet()
{
    registerSheet(QString::fromLatin1(Sheet::staticMetaObject.className()),
                  [](QWidget *parent) -> WysiwygInspectorSheet * { return new Sheet(parent); });
}

// Gives the inspector every registered sheet to make when it needs it:
// those named in order (the table unless told otherwise) in that order, then
// any others in registration order.
void createSheets(WysiwygInspector *inspector, const QStringList &order = sheetOrder());

} // namespace WysiwygInspectorSheetFactory
