#pragma once

#include "TestComponentKind.h"
#include "TestComponentModule.h"

#include <QColor>

#include "model/color/TmsrlColor.h"

// A test kind with one stored field of every type the inspector binds (int,
// bool, text, plain colour, theme colour, nested object through the
// background), and modules whose sheet names tests choose.
class TmsrlDataPropsBox : public TmsrlDataTestBox
{
    XML_MAPPING_CLASS(TmsrlDataPropsBox)
public:
    TmsrlDataPropsBox() = default;

    int count = 0;
    bool flag = false;
    QString text;
    QColor plain{ Qt::black };
    TmsrlColor color{ QColor(Qt::black) };

    void mapExtra(XmlMappingContext &ctx) override;
    WysiwygModuleGeneric *createModule() override;
};

// The same data shown by a module of another class, for inspectors that
// tell kinds apart by their modules.
class TmsrlDataPropsOther : public TmsrlDataPropsBox
{
    XML_MAPPING_CLASS(TmsrlDataPropsOther)
public:
    TmsrlDataPropsOther() = default;
    WysiwygModuleGeneric *createModule() override;
};

class TmsrlModulePropsBox : public TmsrlModuleTestBox
{
    Q_OBJECT
public:
    // The sheets every module of this class names; tests set them.
    static QStringList sheets;
    static QStringList editSheets;
    QStringList sheetNames() const override { return sheets; }
    QStringList editModeSheetNames() const override { return editSheets; }
    QString title() const override { return QStringLiteral("PropsBox properties"); }
};

class TmsrlModulePropsOther : public TmsrlModuleTestBox
{
    Q_OBJECT
public:
    static QStringList sheets;
    QStringList sheetNames() const override { return sheets; }
    QString title() const override { return QStringLiteral("PropsOther properties"); }
};
