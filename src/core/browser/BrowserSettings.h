#pragma once

#include "core/xml/XmlMapping.h"

#include <QString>

// The browser program chosen in the preferences (empty: none), as the
// preferences dialog and the browser launcher exchange it.
class BrowserSettings : public XmlMapping
{
public:
    BrowserSettings() = default;
    explicit BrowserSettings(const QString &program);

    const QString &program() const { return m_program; }
    void setProgram(const QString &program) { m_program = program; }

    void map(XmlMappingContext &ctx) override;

private:
    QString m_program;
};
