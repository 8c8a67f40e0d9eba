#pragma once

// Makes the shop options dialog the one the shop's settings button opens, and
// registers the value types the shop dialogs keep in variants.
namespace MarketOptionsRegistration {

void install();

} // namespace MarketOptionsRegistration
