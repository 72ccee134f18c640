#include "platform/ui/qt/DialogFont.h"

#include <cmath>
#include <map>
#include <utility>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include "platform/ui/qt/Text.h"

namespace corvane::ui {

namespace {

// NOTE: the templates are sized for their own 8-point face, whose letters average a little less than
// its horizontal base unit (about 5.85 px against 6). Dialog units scale with the base unit, texts with the
// letters, so a substitute whose letters are wider against its own base unit would clip the longest
// captions. A substitute is therefore narrowed until its letters stay within this share of its base unit.
constexpr double kLetterShareOfBaseUnit = 0.96;

bool installed(const QString& family) {
    const QStringList families = QFontDatabase::families();
    return families.contains(family, Qt::CaseInsensitive);
}

QFont makeFont(const QString& family, int pixelSize, int stretch) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStretch(stretch);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

DialogFontInfo choose(const char* faceName, int pointSize) {
    // Sizes are in pixels at 96 dpi, as the dialog manager computes them; the screen's own (often odd)
    // dpi under the offscreen platform must not move a single control.
    const int pixelSize = static_cast<int>(std::lround(pointSize * 96.0 / 72.0));
    QString family = ToQt(CString(faceName));
    bool substitute = false;
    if (!installed(family)) {
        substitute = true;
        family = installed(QStringLiteral("Liberation Sans"))
                     ? QStringLiteral("Liberation Sans")
                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }
    const auto baseUnits = [&](int stretch) {
        const QFontMetrics metrics(makeFont(family, pixelSize, stretch));
        const int letters =
            metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        return std::make_pair(BaseUnits{(letters / 26 + 1) / 2, metrics.height()}, letters / 52.0);
    };
    int stretch = 100;
    if (substitute) {
        for (; stretch > 75; --stretch) {
            const auto [base, letter] = baseUnits(stretch);
            if (letter <= kLetterShareOfBaseUnit * base.x) {
                break;
            }
        }
    }
    return DialogFontInfo{FromQt(family).str(), pixelSize, stretch, baseUnits(stretch).first};
}

} // namespace

const DialogFontInfo& DialogFont(const char* faceName, int pointSize) {
    static std::map<std::pair<std::string, int>, DialogFontInfo> cache;
    const auto key = std::make_pair(std::string(faceName), pointSize);
    auto found = cache.find(key);
    if (found == cache.end()) {
        found = cache.emplace(key, choose(faceName, pointSize)).first;
    }
    return found->second;
}

QFont DialogQFont(const DialogFontInfo& info) {
    return makeFont(ToQt(CString(info.family)), info.pixelSize, info.stretch);
}

namespace {
int mulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}
} // namespace

PixelRect MapDialogRect(const BaseUnits& base, int x, int y, int cx, int cy) {
    return PixelRect{mulDiv(x, base.x, 4), mulDiv(y, base.y, 8), mulDiv(cx, base.x, 4), mulDiv(cy, base.y, 8)};
}

} // namespace corvane::ui
