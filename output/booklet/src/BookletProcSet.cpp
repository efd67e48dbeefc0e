#include <booklet/BookletProcSet.h>

namespace kest {

namespace {

// Notes on the PostScript below:
// - The definitions go into userdict at the very start of the prolog, before the job's own
//   procedures are bound, so that those find the replaced setpagedevice and showpage.
// - C3DBMd lives in global VM: the pagelet count and the sheet matrix must survive the
//   save/restore pairs that many jobs put round each page. Matrices stored there are therefore
//   allocated in global VM (C3DBMputmat).
// - C3DBMValueDict and the scratch dictionary C3DBMl stay in local VM, since the page device
//   requests they hold may carry local arrays.
// - C3DBMps starts from the sheet matrix and an open clip whatever the page before left behind,
//   so a page that restores its own state after showpage still places the next pagelet right.
// - Pagelets lie on a landscape view of the sheet: pagelet 1 from the left edge, pagelet 2 from
//   the fold onwards, each moved towards the fold by its creep shift.
constexpr std::string_view kProcSet = R"PS(%%CVQ C3DBMIncluded
%%BeginResource: procset CVQ_NG_PSBookletMaker 3.10
userdict begin
/C3DBMrlspgd /setpagedevice load def
/C3DBMrlshpg /showpage load def
currentglobal true setglobal
/C3DBMd 48 dict def
setglobal
C3DBMd begin
/SPX 612 def /SPY 792 def /Init false def /Count 1 def
/Copies 0 def /Collate 1 def /Duplex 2 def /SW 612 def /SH 792 def /Custom 0 def
/MX 12 def /MY 12 def /Gutter 24 def /Outline 2 def /RotS false def /RotP false def /PPS 2 def
/Shift 0 def /Frame false def /P 0 def /Q 0 def /S 1 def
end
/C3DBMValueDict 16 dict def
/C3DBMl 16 dict def
/C3DBMputmat {
  currentglobal true setglobal exch
  C3DBMd exch matrix currentmatrix put
  setglobal
} bind def
/C3DBMgetmat { C3DBMd exch get } bind def
/setpagedevice {
  dup /PageSize known {
    dup /PageSize get
    C3DBMd /SPX 2 index 0 get put
    C3DBMd /SPY 2 index 1 get put
    pop
  } if
  C3DBMd /Init get {
    pop
  } {
    { C3DBMValueDict 3 1 roll put } forall
  } ifelse
} bind def
/showpage {
  C3DBMd /Init get {
    C3DBMd /Count get C3DBMd /PPS get ge {
      C3DBMrlshpg
      /SheetMat C3DBMputmat
      C3DBMd /Count 1 put
    } {
      C3DBMd /Count C3DBMd /Count get 1 add put
      /SheetMat C3DBMgetmat setmatrix
      newpath initclip 1 setlinewidth 0 setlinecap 0 setlinejoin
      [] 0 setdash 0 setgray 10 setmiterlimit
    } ifelse
  } {
    (C3DBM sp: Failed.) = flush
    C3DBMrlshpg
  } ifelse
} bind def
/C3DBMi {
  C3DBMd begin
  /PPS exch def /RotP exch def /RotS exch def /Outline exch def /Gutter exch def
  /MY exch def /MX exch def /Custom exch def /SH exch def /SW exch def
  /Duplex exch def /Collate exch def /Copies exch def
  /Count 1 def
  end
  C3DBMl begin
  /JobMat matrix currentmatrix matrix defaultmatrix matrix invertmatrix matrix concatmatrix def
  /JobCS currentcolorspace def
  /JobCR currentcolorrendering def
  /JobHT currenthalftone def
  C3DBMd /PPS get 0 lt {
    C3DBMd /PPS C3DBMd /PPS get neg put
  } {
    C3DBMd /Collate get 1 eq { C3DBMValueDict /Collate true put } if
  } ifelse
  C3DBMd /Duplex get 1 eq { C3DBMValueDict /Duplex false put } if
  C3DBMd /Duplex get 2 eq { C3DBMValueDict dup /Duplex true put /Tumble true put } if
  C3DBMd /Duplex get 3 eq { C3DBMValueDict dup /Duplex true put /Tumble false put } if
  C3DBMd /Copies get 0 ne { C3DBMValueDict /NumCopies C3DBMd /Copies get put } if
  C3DBMValueDict /PageSize [ C3DBMd /SW get C3DBMd /SH get ] put
  C3DBMd /Custom get 0 lt {
    C3DBMValueDict /DeferredMediaSelection undef
  } {
    C3DBMValueDict /DeferredMediaSelection C3DBMd /Custom get 1 eq put
  } ifelse
  mark { C3DBMValueDict C3DBMrlspgd } stopped {
    cleartomark
    (ERROR: setpagedevice failed, retrying one value at a time.) = flush
    C3DBMValueDict {
      /C3DMBTmpVal exch def /C3DMBTmpKey exch def
      mark { << C3DMBTmpKey C3DMBTmpVal >> C3DBMrlspgd } stopped cleartomark
    } forall
  } {
    cleartomark
  } ifelse
  C3DBMd /Init true put
  /SheetMat C3DBMputmat
  JobMat matrix defaultmatrix matrix concatmatrix setmatrix
  mark { JobCS setcolorspace } stopped cleartomark
  mark { JobCR setcolorrendering } stopped cleartomark
  mark { JobHT sethalftone } stopped cleartomark
  end
} bind def
/C3DBMps {
  C3DBMd begin
  /Shift exch def /Frame exch def
  SheetMat setmatrix initclip newpath
  /P SH 2 div MY Gutter 2 div add sub def
  /Q SW MX 2 mul sub def
  RotS { SW SH translate 180 rotate } if
  Outline 1 eq {
    gsave 0.5 setlinewidth 0 setgray newpath 0 SH 2 div moveto SW SH 2 div lineto stroke grestore
  } if
  270 rotate SH neg 0 translate
  Count 1 le { Shift } { P Gutter add Shift sub } ifelse 0 translate
  MY MX translate
  RotP { P Q translate 180 rotate } if
  /S P SPX div Q SPY div 2 copy gt { exch } if pop def
  P SPX S mul sub 2 div Q SPY S mul sub 2 div translate
  S S scale
  Outline 2 eq Frame and {
    gsave 0.5 setlinewidth 0 setgray newpath 0.5 0.5 SPX 1 sub SPY 1 sub rectstroke grestore
  } if
  newpath 0.25 0.25 SPX 0.5 sub SPY 0.5 sub rectclip
  end
} bind def
end
%%EndResource)PS";

}  // namespace

std::string_view BookletProcSet()
{
    return kProcSet;
}

}  // namespace kest
