#pragma once
// A conservatory of one "1. Grundmodell" 3 m wide and 3 m deep with 3 × 3 roof fields, built by
// the real segment models in the headless player of the lean-to picture tests, and the helpers
// the segment dialog tests share: the camera, and a step run on a modal dialog once it is open.
#include "segments/LeantoBildumgebung.h"

#include "model/CSegment.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

struct SegmentDialogTest : LeantoBild {
    SegmentZeiger seg;

    void SetUp() override
    {
        LeantoBild::SetUp();
        if (IsSkipped()) return;
        wg->Szenenwerte.MasseVonVorne = wg->Szenenwerte.MasseVonOben = 0;
        wg->Szenenwerte.MasseVonLinks = wg->Szenenwerte.MasseVonRechts = 0;
        wg->SegmentHinzufuegen("links", "1. Grundmodell");
        ASSERT_EQ(wg->Segmente.Count(), 1);
        seg = wg->Segmente.Item(1);
        seg->Breite = 3, seg->Tiefe = 3;
        seg->TeilungBreite = 3, seg->TeilungTiefe = 3;
        seg->MitGlas = 1;
        seg->Aktualisieren();
        ASSERT_EQ(seg->DachFeldPolys.Count(), 9);
        wg->LoescheMarkierung();
    }

    using Kamera = std::array<float, 7>;
    Kamera kamera()
    {
        Kamera k{};
        bool par = false;
        player.GetCamera(k[0], k[1], k[2], k[3], k[4], k[5], k[6], par);
        return k;
    }
    void kameraSetzen(float px) { player.SetCamera(px, -1.5f, 1.4f, -3.5f, -9.5f, 4.2f, 0.6f, false); }

    // Runs schritt on the modal dialog of type D as soon as it is shown (looked for every 10 ms).
    template <class D>
    static void wennOffen(std::function<void(D&)> schritt)
    {
        auto* uhr = new QTimer;
        QObject::connect(uhr, &QTimer::timeout, [uhr, schritt] {
            if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
                uhr->stop();
                uhr->deleteLater();
                schritt(*d);
            }
        });
        uhr->start(10);
    }
};
