#pragma once

class QObject;
class WebProject;

// Connects the project's notifications and questions to the main window and
// the page view, by slot name. The questions, answered through reference
// arguments, are connected directly. True when every connection was made; a
// missing receiver or slot is reported on the debug output by Qt.
bool connectWebProjectSignals(WebProject *project, QObject *mainWindow, QObject *pageView);
