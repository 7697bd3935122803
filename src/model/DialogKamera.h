#pragma once
// The camera of the main view kept over a dialog: saved into the conservatory's first camera set
// when the dialog opens and loaded from it when it has closed. The steps inside the dialog save
// and load that same set around each rebuild, so the set as it was at opening is put back before
// it is loaded; a missing view or conservatory is skipped. The segment dialogs and the main
// window's commands keep the camera with it; no widget is involved.
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "platform/common/TryStep.h"

#include <optional>

class DialogKamera {
public:
    explicit DialogKamera(CSegment* segment) : DialogKamera(segment ? segment->TALV : nullptr) {}
    explicit DialogKamera(CWintergarten* wg) : wg_(wg)
    {
        if (!wg_ || !TryStep::run([&] { wg_->BlickwinkelSpeichern(); })) return;
        const auto& s = wg_->Szenenwerte;
        satz_ = Satz{s.Px, s.Py, s.Pz, s.EyeX, s.EyeY, s.EyeZ, s.tanw, s.par};
    }
    ~DialogKamera()
    {
        if (!wg_ || !satz_) return;
        auto& s = wg_->Szenenwerte;
        s.Px = satz_->Px, s.Py = satz_->Py, s.Pz = satz_->Pz;
        s.EyeX = satz_->EyeX, s.EyeY = satz_->EyeY, s.EyeZ = satz_->EyeZ;
        s.tanw = satz_->tanw, s.par = satz_->par;
        TryStep::run([&] { wg_->BlickwinkelLaden(); });
    }
    DialogKamera(const DialogKamera&) = delete;
    DialogKamera& operator=(const DialogKamera&) = delete;

private:
    struct Satz {
        float Px, Py, Pz, EyeX, EyeY, EyeZ, tanw;
        bool par;
    };
    CWintergarten* wg_;
    std::optional<Satz> satz_;
};
