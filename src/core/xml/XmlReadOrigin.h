#pragma once

#include <QString>

// Names the file being read for the warnings about its values, when the
// document reaches the reader already parsed (XmlMapping::readDocument, as
// StrictXmlFile hands it on): while a scope lives on a thread, a reading
// context that was given no origin of its own names the scope's file.
class XmlReadOrigin
{
public:
    explicit XmlReadOrigin(const QString &path);
    ~XmlReadOrigin();
    XmlReadOrigin(const XmlReadOrigin &) = delete;
    XmlReadOrigin &operator=(const XmlReadOrigin &) = delete;

    // The innermost scope's file on this thread; empty without a scope.
    static QString current();

private:
    const XmlReadOrigin *m_previous = nullptr;
    QString m_path;
};
