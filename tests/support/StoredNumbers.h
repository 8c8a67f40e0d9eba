// Stored objects in their written form, with the number fields they hold.
//
// A file edited by hand, damaged or written by another version can hold any
// text where a number goes. Tests and benchmarks of such files write an
// object (a page, a component, any registered class), note every number its
// description writes and where, and give those numbers the texts they try:
// one field at a time, or every number of a page at once.
#pragma once

#include "core/xml/XmlRangedFields.h"

#include <QList>
#include <QString>

class WebProject;
class XmlMapping;

namespace StoredNumbers {

using NumberField = XmlNumberFields::Field;

// One stored object in its written form, with the number fields it holds.
struct Subject
{
    QString label;       // class name, and where it came from
    QString className;   // registered class re-created to read it back
    QString tag;
    QString text;
    QList<NumberField> fields;
};

Subject written(XmlMapping &object, const QString &label, const QString &tag);

// The value of a field's attribute in a written text, from its line's start.
QString valueAt(const QString &text, const NumberField &field);

// The text with the field's attribute set to value.
QString substituted(const QString &text, const NumberField &field, const QString &value);

// A page of every component kind (two languages, a picture, a link to the
// second page of EveryKindCanvas's site) written as file 'id' of the project,
// with every number it stores given the text 'stored' (as made when it is
// null). Gives the page's path
// and how many of its numbers the text puts out of their range (a word: all
// of them); an empty path when the page could not be written. With a text
// length, every text component's English text is that many characters of
// words, one paragraph.
struct ExtremePage
{
    QString path;
    int outOfRange = 0;
};
ExtremePage writePageOfExtremes(WebProject &project, const QString &id, const QString &stored,
                                qsizetype textLength = 0);

} // namespace StoredNumbers
