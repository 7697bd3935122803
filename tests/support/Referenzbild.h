#pragma once
// Reference pictures that guard the drawing: a picture a test draws is compared with the one kept
// in tests/fixtures/referenzbilder/, within the tolerance the call names for its kind of drawing.
// scripts/referenzbilder_erneuern.sh renews them after an intended change.
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

struct Bildtoleranz {
    int kanal;     // a pixel differs when one colour channel differs by more than this
    double anteil; // the picture matches when at most this share of its pixels differs
};

// Drawn with QPainter or by pdftoppm: the same pixels from run to run, so a changed colour of a
// line or a text fails wherever it shows; two levels cover a rounding that another build of the
// libraries may make.
inline constexpr Bildtoleranz Gemalt{2, 0.0};
// Rendered by Mesa's software OpenGL, or holding such a picture: the same pixels from run to run
// on one machine; another processor may round shading a few levels otherwise and move a few edge
// pixels (36 of a 400 x 300 picture). The dimension figures' grey made 30 levels lighter changes
// 56 to 344 pixels of each picture that shows them by more than eight.
inline constexpr Bildtoleranz Gerendert{8, 0.0003};

// The picture, reduced to fit 400 x 300 as the references are kept, matches the reference <name>.
// On a mismatch the picture and the difference go to the test's own folder and the failure names
// them. With TALV_REFERENZBILDER_ERNEUERN=1 in the environment the picture becomes the reference.
::testing::AssertionResult gleichtReferenz(const QImage& bild, const std::string& name, Bildtoleranz toleranz);

// The first pages of a PDF drawn at a low resolution by pdftoppm (empty when that fails).
std::vector<QImage> pdfSeiten(const std::string& pdf, int seiten);

} // namespace testsupport
