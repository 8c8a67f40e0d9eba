#pragma once

class QObject;
class WebProject;

// Connects the project's notifications and questions to the main window and
// the page view, which implement ProjectMainWindow and ProjectPageView
// (project/core/ProjectPageView.h). The questions, answered through reference
// arguments, are connected directly. The connections end with either object.
// False, with nothing connected, when an object is missing or does not
// implement its interface.
bool connectWebProjectSignals(WebProject *project, QObject *mainWindow, QObject *pageView);
