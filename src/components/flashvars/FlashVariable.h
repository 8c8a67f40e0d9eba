#pragma once

#include "core/xml/XmlRecordList.h"

// A name and a value handed to a Flash movie by its embedding script (the
// Flash movie component, the album's gallery plug-ins). Lists keep their
// order and their duplicates: the order is that of the generated calls.
class FlashVariable : public XmlMapping
{
public:
    FlashVariable() = default;
    FlashVariable(const QString &name, const QString &value)
        : name(name)
        , value(value)
    {
    }
    FlashVariable(const FlashVariable &) = default;
    FlashVariable &operator=(const FlashVariable &) = default;
    ~FlashVariable() override = default;

    QString name;
    QString value;

    // A typed name made fit for a script: white space simplified, then every
    // blank, "&", "<" and ">" as "_".
    static QString cleanName(const QString &typed);

    bool operator==(const FlashVariable &other) const
    {
        return name == other.name && value == other.value;
    }
    bool operator!=(const FlashVariable &other) const { return !(*this == other); }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
};

using FlashVariableList = XmlRecordList<FlashVariable>;
