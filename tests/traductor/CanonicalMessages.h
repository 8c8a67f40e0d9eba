/*
 * Streams once through a TS file and turns it into a sorted list of text lines that two files can
 * be compared by. A message's attributes and child elements gather in a map and two lists, which
 * are cleared at its start tag and written out as one line at its end tag. Fields of the file
 * itself become lines of their own.
 */
#pragma once

// The messages of a TS file as Qt's own tools see them, one line each: key,
// id, notes, places, fields and data of other tools, state and translations
// (with their length variants), and the file's own fields (source language,
// catalogues it depends on). Read here, not by the
// code under test. Header-only: the translation tests include it by path.

#include <QFile>
#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>

inline QStringList canonicalMessages(const QString &tsFile)
{
    QFile file(tsFile);
    // The path in the answer keeps two unreadable files at different paths from comparing equal.
    if (!file.open(QIODevice::ReadOnly))
        return {"unreadable " + tsFile};
    QXmlStreamReader xml(&file);
    QStringList lines;
    QString context;
    QMap<QString, QString> message;
    QStringList forms;
    QStringList locations;
    bool inMessage = false;
    // A translation or form: its text, or its variants joined by "|".
    const auto translationText = [&xml]() {
        QStringList variants;
        QString text;
        while (!xml.atEnd()) {
            xml.readNext();
            // readElementText also consumes the variant's end tag, so that tag does not end the
            // loop below.
            if (xml.isStartElement() && xml.name() == QLatin1String("lengthvariant"))
                variants << xml.readElementText();
            else if (xml.isCharacters())
                text += xml.text();
            else if (xml.isEndElement())
                break;
        }
        // Text gathered beside variants is only the white space between them and is dropped.
        // Variants "Long" and "L" give "variants:Long|L".
        return variants.isEmpty() ? text : "variants:" + variants.join('|');
    };
    // atEnd is also true after an XML error, so a damaged file yields the messages completed
    // before the error.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            if (name == "TS") {
                if (xml.attributes().hasAttribute("sourcelanguage"))
                    lines << "file sourcelanguage=" + xml.attributes().value("sourcelanguage").toString();
            } else if (name == "dependency") {
                lines << "file dependency=" + xml.attributes().value("catalog").toString();
            } else if (name == "message") {
                inMessage = true;
                message.clear();
                forms.clear();
                locations.clear();
                message["id"] = xml.attributes().value("id").toString();
                message["numerus"] = xml.attributes().value("numerus").toString();
            } else if (name == "location") {
                const QString file = xml.attributes().hasAttribute("filename")
                                         ? xml.attributes().value("filename").toString()
                                         : (locations.isEmpty() ? QString() : locations.last().section(':', 0, -2));
                locations << file + ":" + xml.attributes().value("line").toString();
            } else if (name == "translation") {
                message["type"] = xml.attributes().value("type").toString();
                // The forms of a plural are child elements; reading the text here would swallow
                // the first of them, so the main loop is left to reach them.
                if (message["numerus"] != "yes")
                    message["translation"] = translationText();
            } else if (name == "numerusform") {
                forms << translationText();
            } else if (name.startsWith("extra-")) {
                const QString text = xml.readElementText();
                if (inMessage)
                    message[name] = text;
                else
                    lines << "file " + name + "=" + text;
            } else if (name == "name" || name == "source" || name == "oldsource" || name == "comment"
                       || name == "oldcomment" || name == "extracomment" || name == "translatorcomment"
                       || name == "userdata") {
                const QString text = xml.readElementText();
                if (name == "name")
                    context = text;
                else
                    message[name] = text;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            inMessage = false;
            QStringList fields{context};
            // The map runs in key order, so the order of elements in the file does not show.
            for (auto it = message.cbegin(); it != message.cend(); ++it)
                if (it.key() != "translation" || forms.isEmpty())
                    fields << it.key() + "=" + it.value();
            if (!forms.isEmpty())
                fields << "forms=" + forms.join('|');
            if (!locations.isEmpty())
                fields << "locations=" + locations.join(',');
            lines << fields.join(" ; ");
        }
    }
    // Sorting makes the order of messages irrelevant, while duplicates still count.
    lines.sort();
    return lines;
}
