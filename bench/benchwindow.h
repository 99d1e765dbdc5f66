// The main window of the window benchmarks: the seams' doubles in place of
// the dialogs, messages dropped unseen.
#pragma once

#include "bench/silentmessages.h"
#include "seams.h"
#include "tests/support/fakeregistry.h"
#include "tests/support/recordinglauncher.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scriptedfiles.h"
#include "ui/formowner.h"

namespace sorabel::bench {

struct BenchWindow
{
    SilentMessages messages;
    fixture::RecordingPrinter printer;
    fixture::FakeRegistry registry;
    fixture::RecordingLauncher launcher;
    fixture::ScriptedFiles files;
    FormOwner owner{Seams{messages, printer, registry, launcher, files}};
};

} // namespace sorabel::bench
