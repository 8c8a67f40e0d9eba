#pragma once

#include "app/start/SingleInstance.h"

#include <QApplication>

// The program's application object: the widget application with its single
// instance check (see SingleInstance). Lives on the stack of main.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(const QString &identifier, int &argc, char **argv);

    bool sendMessage(const QString &message, int timeoutMs) { return m_instance.sendMessage(message, timeoutMs); }
    bool listen() { return m_instance.listen(); }
    bool startOrTell(const QString &message, int timeoutMs) { return m_instance.startOrTell(message, timeoutMs); }
    SingleInstance &instance() { return m_instance; }

protected slots:
    void messageQuit() {}
    void messageAboutToQuit() {}

private:
    SingleInstance m_instance;
};
