#pragma once

// A country's tax setting in the shop options: no tax, a rate of its own, or
// the shop's default tax.
struct TaxOption
{
    enum Type { NoTax = 0, OwnRate = 1, DefaultTax = 2 };

    int type = NoTax;
    // Percent for an own rate; 0 without tax; -1 for the default tax.
    double rate = 0;

    bool operator==(const TaxOption &other) const { return type == other.type && rate == other.rate; }
};
