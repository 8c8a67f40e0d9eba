/*
 * Forwards help requests to the one registered service, and turns them into no-ops, or false,
 * while none is registered.
 */
#include "widgets/help/HelpService.h"

namespace Help {

namespace {
HelpService *registeredService = nullptr;
}

// Replacing a service neither deletes the old one nor passes on its state: a parent widget or
// language set earlier must be set again on the new one.
void setService(HelpService *service)
{
    registeredService = service;
}

HelpService *service()
{
    return registeredService;
}

bool available()
{
    return registeredService != nullptr;
}

void setParentWidget(QWidget *widget)
{
    if (registeredService)
        registeredService->setParentWidget(widget);
}

void showHelpWindow()
{
    if (registeredService)
        registeredService->showHelpWindow();
}

bool showTopic(const QString &topic)
{
    return registeredService && registeredService->showTopic(topic);
}

void setLanguage(const QString &code)
{
    if (registeredService)
        registeredService->setLanguage(code);
}

void closeHelpWindow()
{
    if (registeredService)
        registeredService->closeHelpWindow();
}

void destroyHelpWindow()
{
    if (registeredService)
        registeredService->destroyHelpWindow();
}

} // namespace Help
