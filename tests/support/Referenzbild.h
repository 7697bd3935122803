#pragma once
// Reference pictures that guard the drawing: a picture a test draws is compared with the one kept
// in tests/fixtures/referenzbilder/, within a tolerance that Mesa's software renderer meets from
// run to run. scripts/referenzbilder_erneuern.sh renews them after an intended change.
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

struct Bildtoleranz {
    int kanal = 32;          // a pixel differs when one colour channel differs by more than this
    double anteil = 0.001;   // the picture matches when at most this share of its pixels differs
};

// The picture, reduced to fit 400 x 300 as the references are kept, matches the reference <name>.
// On a mismatch the picture and the difference go to the test's own folder and the failure names
// them. With TALV_REFERENZBILDER_ERNEUERN=1 in the environment the picture becomes the reference.
::testing::AssertionResult gleichtReferenz(const QImage& bild, const std::string& name, Bildtoleranz toleranz = {});

// The first pages of a PDF drawn at a low resolution by pdftoppm (empty when that fails).
std::vector<QImage> pdfSeiten(const std::string& pdf, int seiten);

} // namespace testsupport
