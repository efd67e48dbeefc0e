// The older host's booklet object: imposes a PostScript job read from a file as a saddle-stitched
// booklet, two pagelets on each side of a duplex sheet, with the current generation's page scan,
// page order and procedure set.
#pragma once

#include <string>

class C3DPSBooklet {
  public:
    // The outline style of the pagelets: 6 none, 7 a line across the middle of the sheet, 8 a
    // frame around each pagelet (the default).
    void setOutlineSetting(int style) { outline_ = style; }
    // The gap between the two pagelets of a side, in points (default 24).
    void setGutterSize(int points) { gutter_ = points; }
    // How far the pagelets of each sheet inwards move towards the fold, in tenths of a point per
    // sheet (default 0).
    void setCreepSize(int tenthsOfAPoint) { creep_ = tenthsOfAPoint; }
    // The sheet the pages are scaled onto and its margins, in points. Without it the sheet is the
    // job's own page size (Letter when the job names none).
    void setTargetPaperSize(int width, int height, int marginX, int marginY);
    // The sheet is the job's custom paper: the set-up asks the device for a custom page size.
    void setCustomPaperSizeFlag(bool custom) { customPageSize_ = custom; }
    // A booklet read from right to left: the sheet and its pagelets turned, so that the fold
    // binds the other edge.
    void setRightLeftReadOrder(bool rightToLeft) { rightToLeft_ = rightToLeft; }

    // Reads the PostScript job at `file` (never through a link) and imposes it. False, logged,
    // when it cannot be read, has no pages, is imposed already or ends inside its setup; the
    // booklet data is empty then.
    bool cPostProcessAndRespoolJob(const std::string& file);
    const char* getBookletData() const { return data_.c_str(); }
    long getBookletDataLength() const { return static_cast<long>(data_.size()); }

    // The settings as they stand (for the host's tests and the plugins' checks).
    int outlineSetting() const { return outline_; }
    int gutterSize() const { return gutter_; }
    int creepSize() const { return creep_; }
    // False while no target size was set.
    bool targetPaperSize(int& width, int& height, int& marginX, int& marginY) const;
    bool rightLeftReadOrder() const { return rightToLeft_; }
    bool customPaperSizeFlag() const { return customPageSize_; }

  private:
    int outline_ = 8;
    int gutter_ = 24;
    int creep_ = 0;
    bool rightToLeft_ = false;
    bool customPageSize_ = false;
    bool targetSet_ = false;
    int targetWidth_ = 612;
    int targetHeight_ = 792;
    int marginX_ = 12;
    int marginY_ = 12;
    std::string data_;
};

// A new booklet object; the caller keeps it.
C3DPSBooklet* CreateBookletInstance();
