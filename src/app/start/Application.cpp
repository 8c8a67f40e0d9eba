/*
 * Builds the Qt application first, then its single-instance member from the identifier.
 */
#include "app/start/Application.h"

Application::Application(const QString &identifier, int &argc, char **argv)
    : QApplication(argc, argv)
    , m_instance(identifier)
{
}

#include "moc_Application.cpp"
