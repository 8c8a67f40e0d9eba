#include "core/browser/BrowserSettings.h"

BrowserSettings::BrowserSettings(const QString &program)
    : m_program(program)
{
}
