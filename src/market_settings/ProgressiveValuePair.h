#pragma once

#include <QList>
#include <QMetaType>

#include <tuple>

// One shipping step: above the threshold (a price or a weight) shipping costs
// the amount. (-1, -1) stands for a step not typed yet. Steps order by
// threshold, then amount.
struct ProgressiveValuePair
{
    double threshold = -1;
    double amount = -1;

    ProgressiveValuePair() = default;
    ProgressiveValuePair(double t, double a) : threshold(t), amount(a) {}

    bool operator==(const ProgressiveValuePair &o) const { return threshold == o.threshold && amount == o.amount; }
    bool operator!=(const ProgressiveValuePair &o) const { return !(*this == o); }
    bool operator<(const ProgressiveValuePair &o) const
    {
        return std::tie(threshold, amount) < std::tie(o.threshold, o.amount);
    }
};

using ProgressiveValuePairList = QList<ProgressiveValuePair>;

Q_DECLARE_METATYPE(ProgressiveValuePair)
