#include "components/buttonstyle/ButtonPictureCache.h"

#include "components/buttonstyle/ButtonProperties.h"
#include "model/color/ColorPalette.h"

#include <algorithm>

QString ButtonPictureCache::lookOf(const ButtonProperties &style, const ColorPalette &palette)
{
    // Writing does not change the object; the mapping is one function for
    // reading and writing, so it is not const.
    return const_cast<ButtonProperties &>(style).toXml(QStringLiteral("look"), false)
           + palette.colorsText();
}

const ButtonPictureCache::Picture &ButtonPictureCache::picture(const Key &key,
                                                              const std::function<Picture()> &make)
{
    for (auto it = m_pictures.begin(); it != m_pictures.end(); ++it) {
        if (it->first == key) {
            std::rotate(it, it + 1, m_pictures.end());
            return m_pictures.back().second;
        }
    }
    if (m_pictures.size() >= kept)
        m_pictures.erase(m_pictures.begin());
    m_pictures.emplace_back(key, make());
    return m_pictures.back().second;
}
