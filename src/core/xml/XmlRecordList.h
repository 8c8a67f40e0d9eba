#pragma once

#include "core/xml/XmlMapping.h"

#include <QList>
#include <QString>

// An ordered list of value records of one type, stored by an owner like a nested
// object: mapObject(ctx, "items", m_items). Each record is one "OBJECT" element
// without a class name; reading re-creates every record with T's default
// constructor, so record types need no registration. T is an XmlMapping with a
// default constructor and value copying (or QString: see XmlTextList).
//
// Owners work on the records directly through the public vector.
template <typename T>
class XmlRecordList : public XmlMapping
{
public:
    QList<T> records;

    XmlRecordList() = default;
    XmlRecordList(const XmlRecordList &) = default;
    XmlRecordList &operator=(const XmlRecordList &) = default;
    ~XmlRecordList() override = default;

    void append(const T &record) { records.append(record); }
    int count() const { return int(records.size()); }
    bool isEmpty() const { return records.isEmpty(); }
    void clear() { records.clear(); }
    T &operator[](qsizetype i) { return records[i]; }
    const T &at(qsizetype i) const { return records.at(i); }
    auto begin() { return records.begin(); }
    auto end() { return records.end(); }
    auto begin() const { return records.begin(); }
    auto end() const { return records.end(); }

    // Writing: one "OBJECT" block per record, nothing for an empty list.
    // Reading: the records are replaced by one record per child element, whatever
    // its name; a missing element leaves the list empty.
    void map(XmlMappingContext &ctx) override
    {
        if (ctx.isWriting()) {
            for (T &record : records)
                writeRecord(ctx, record);
            return;
        }
        records.clear();
        const QDomElement list = ctx.element();
        if (list.isNull())
            return;
        records.reserve(list.childNodes().size());
        for (QDomElement child = list.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            T record;
            readRecord(ctx, record, child);
            records.append(record);
        }
    }

private:
    static void writeRecord(XmlMappingContext &ctx, XmlMapping &record)
    {
        mapObject(ctx, objectTag, record);
    }
    static void writeRecord(XmlMappingContext &ctx, QString &text)
    {
        mapString(ctx, objectTag, text);
    }
    static void readRecord(XmlMappingContext &ctx, XmlMapping &record, const QDomElement &child)
    {
        mapObject(ctx, QString(), record, child);
    }
    static void readRecord(XmlMappingContext &, QString &text, const QDomElement &child)
    {
        text = child.attribute(QStringLiteral("val"));
    }
};

// The text instance: each text is one line "<OBJECT val="text"/>".
using XmlTextList = XmlRecordList<QString>;
