#pragma once

#include <functional>

class QWidget;
class WebProject;

// What the shop's settings button calls. The shop options dialog lives on a
// higher floor: it registers how it runs at start-up. Opening the settings of
// the open site runs it and, when it was accepted, marks the generated shop
// files (site global settings, print form) for rebuilding and saves the site.
namespace MarketSettingsOpener {

// Runs the shop options dialog of a site over parent; returns the dialog's
// result code.
using Runner = std::function<int(WebProject *site, QWidget *parent)>;

void setRunner(Runner runner);
bool hasRunner();

// The settings of the site (the one the shop's sheet shows): without it open,
// or without a registered dialog, does nothing and returns false; otherwise
// true when the dialog was accepted.
bool openSettings(WebProject *site, QWidget *parent);

} // namespace MarketSettingsOpener
