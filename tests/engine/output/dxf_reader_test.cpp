/*
 * Draws a small chart through a Plotter into a DXF file, then lets a separate program, Python with
 * ezdxf, say what the file holds. The reader's report comes back as text, and valueOf picks single
 * results out of it for the test to compare. Where ezdxf cannot be imported the test is skipped,
 * not failed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/output/plot.h"
#include "engine/shell/text_file.h"
#include "engine/state/app_state.h"
#include "output_test_support.h"

namespace pdc {
namespace {

// What a DXF reader (ezdxf, Debian's python3-ezdxf) finds in a file: units, extents, entities by type,
// and the errors of its audit, one "name value" per line.
std::string readWithEzdxf(const std::string& file) {
    const std::string script =
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "h = doc.header\n"
        "print('units', h.get('$INSUNITS', 0))\n"
        "print('extmin', '%.2f %.2f' % tuple(h['$EXTMIN'])[:2])\n"
        "print('extmax', '%.2f %.2f' % tuple(h['$EXTMAX'])[:2])\n"
        "msp = doc.modelspace()\n"
        "for t in ('LINE', 'CIRCLE', 'TEXT'): print(t, len(msp.query(t)))\n"
        "print('heights', ' '.join('%.2f' % e.dxf.height for e in msp.query('TEXT')))\n"
        "print('errors', len(doc.audit().errors))\n";
    test::OutputTempDir dir;
    const std::string py = dir.file("read.py");
    writeFileAtomic(py, script);
    // The reader's error output is joined to the report, so a Python traceback shows up in the
    // message of the failing check. If the pipe cannot be opened the report stays empty and every
    // comparison fails.
    std::FILE* pipe = ::popen(("/usr/bin/python3 '" + py + "' '" + file + "' 2>&1").c_str(), "r");
    std::string out;
    if (pipe) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
            out.append(buf, n);
        ::pclose(pipe);
    }
    return out;
}

std::string valueOf(const std::string& report, const std::string& name) {
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + " ", 0) == 0) return line.substr(name.size() + 1);
    return {};
}

TEST(DxfReader, ChartOpensInMillimetresAtItsPaperSize) {
    if (std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "the DXF reader (python3-ezdxf) is needed";
    RecordingMessages m;
    auto app = test::appWithScreen(m, 1280, 800);
    test::OutputTempDir dir;
    const std::string file = dir.file("grafico.dxf");
    {
        Plotter p(*app, PlotDevice::DxfFile, nullptr, file);
        p.plotOpen();
        p.plotRectangle(0, 0, 500, 300); // the whole device
        p.plotCircle(250, 150, 10);
        p.plotText("titolo", 10, 280);
        ASSERT_TRUE(p.plotClose());
    }
    const std::string read = readWithEzdxf(file);
    EXPECT_EQ(valueOf(read, "units"), "4") << read; // millimetres
    // 500 x 300 units at 0.55 mm each, centred on 297 x 210 mm.
    EXPECT_EQ(valueOf(read, "extmin"), "11.00 22.50") << read;
    // The rectangle alone sets the extents, as the circle and the text lie inside it: 11 + 0.55 x
    // 500 = 286 and 22.5 + 0.55 x 300 = 187.5.
    EXPECT_EQ(valueOf(read, "extmax"), "286.00 187.50") << read;
    // A rectangle is written as four separate lines.
    EXPECT_EQ(valueOf(read, "LINE"), "4") << read;
    EXPECT_EQ(valueOf(read, "CIRCLE"), "1") << read;
    EXPECT_EQ(valueOf(read, "TEXT"), "1") << read;
    EXPECT_EQ(valueOf(read, "heights"), "4.40") << read; // 8 units of text, 4.4 mm
    EXPECT_EQ(valueOf(read, "errors"), "0") << read;
}

} // namespace
} // namespace pdc
