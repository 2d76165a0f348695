/*
 * Asks fontconfig which family it would pick for English text in the requested one, and returns
 * that family's name.
 */
#include "fonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace toolkit {

QString latinFace(const QString& family) {
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                          FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    // Set before the substitutions, which would otherwise fill in the locale's own language.
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("en"));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(nullptr, pattern.get(), &result), FcPatternDestroy);
    FcChar8* face = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &face) != FcResultMatch)
        return family;
    // The string belongs to the match, so it is copied before the match is destroyed.
    return QString::fromUtf8(reinterpret_cast<const char*>(face));
}

} // namespace toolkit
