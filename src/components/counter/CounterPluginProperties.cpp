/*
 * Searches the mapped definitions front to back for a host code, compared with case; the output is
 * written only on a match and may be null when just the answer matters.
 */
#include "components/counter/CounterPluginProperties.h"

bool CounterPluginProperties::find(const QString &hostCode, CounterPluginDefinition *definition) const
{
    for (const CounterPluginDefinition &candidate : m_definitions.records) {
        if (candidate.code() == hostCode) {
            if (definition)
                *definition = candidate;
            return true;
        }
    }
    return false;
}

void CounterPluginProperties::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("counter_plugin_properties"), m_definitions);
}
