#pragma once
#include "engine/ui/Canvas.h"

namespace engine {

// How large a thing a finger must hit has to be, in design pixels. Platform guidance asks for 48 dp
// (Android's density-independent pixel: 1/160 inch), and a design pixel is a different length on
// every phone, so the rule is worked out on reference phones and the strictest one is kept.
//
// The game is laid out on a 1920 x 1080 design screen that a root canvas scales by
// s = min(screen width / 1920, screen height / 1080) screen pixels per design pixel
// (Canvas::FitScale). On a phone of p pixels per inch one dp is p / 160 screen pixels, so 48 dp is
// 48 * p / 160 / s design pixels:
//   6.1-inch 2532 x 1170 at 460 ppi: s = 1170 / 1080 = 1.0833; 48 dp = 138 px = 127.4 design px.
//   5-inch 1280 x 720: p = sqrt(1280^2 + 720^2) / 5 = 293.7 ppi; s = 720 / 1080 = 0.6667;
//                      48 dp = 88.1 px = 132.2 design px.
// The 5-inch phone, whose design pixel is the shorter, is the strict one: 132.2 design px.
class TouchTarget {
public:
    struct Phone {
        int width, height;  // landscape, in screen pixels
        float pixelsPerInch;
    };

    static constexpr float kMinimumDp = 48;
    static constexpr float kDpPerInch = 160;

    static constexpr Phone kReferencePhones[] = {{2532, 1170, 460.0f}, {1280, 720, 293.72f}};

    // Design pixels of one dp on that phone.
    static constexpr float DesignPixelsPerDp(const Phone& phone) {
        const float scale = Canvas::FitScale(static_cast<float>(phone.width), static_cast<float>(phone.height));
        return phone.pixelsPerInch / kDpPerInch / scale;
    }

    // The side a touch area needs on every reference phone.
    static constexpr float MinimumDesignPixels() {
        float most = 0;
        for (const Phone& phone : kReferencePhones) {
            const float side = kMinimumDp * DesignPixelsPerDp(phone);
            if (side > most) most = side;
        }
        return most;
    }
};

}  // namespace engine
