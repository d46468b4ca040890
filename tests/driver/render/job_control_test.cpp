// The spool writer and its status bits, documents, resets and escapes.
#include "driver/render/page_output.h"
#include "tests/driver/driver_fixture.h"

namespace k7::test {
namespace {

using drv::Field;

// An output that records each spooler call and fails from a chosen call on.
class FakeOutput : public ddi::SpoolOutput {
public:
    // Every call counts toward `calls`, failed ones too. From call number `fail_from` on, the
    // write returns false with nothing written. Otherwise it takes at most `chunk` bytes, so a
    // small chunk makes the writer call again for the rest.
    bool Write(const std::uint8_t* data, std::uint32_t count, std::uint32_t* written) override {
        ++calls;
        *written = 0;
        // A `fail_from` of 0 never fails. With 2, the first call succeeds and each later one
        // fails.
        if (fail_from && calls >= fail_from) return false;
        *written = std::min(count, chunk);
        bytes.append(reinterpret_cast<const char*>(data), *written);
        sizes.push_back(*written);
        return true;
    }
    int calls = 0;
    std::vector<std::uint32_t> sizes;
    int fail_from = 0;
    // The largest 32-bit count, so by default every write is taken whole in one call.
    std::uint32_t chunk = 0xFFFFFFFF;
    std::string bytes;
};

class JobControlTest : public DriverTest {
protected:
    // The fixture's handle is pointed at `fake_` before any test opens a device, so each spooler
    // write of the device lands here.
    JobControlTest() { handle_.output = &fake_; }
    // Prints one 10 x 10 page with a single black dot at (1, 1) and returns what `PrintPage`
    // returned.
    bool Page(ddi::Device& device) {
        auto image = Image(10, 10, {{1, 1}});
        return device.PrintPage([&](ddi::PageCanvas& page) { return page.CopyBits(image, {0, 0}); });
    }
    FakeOutput fake_;
};

// An 11-byte header followed by 355 lines of 16 bytes each: 11 + 5680 = 5691 bytes.
constexpr std::size_t kPortraitPage = 11 + 355 * 16;

// `StartDoc` writes nothing, and each page goes out in one write when it ends. `EndDoc` clears
// both the status bits and the page count.
TEST_F(JobControlTest, EveryPageIsWrittenOutAtItsEnd) {
    auto device = Open(Default().Orientation(1));
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->StartDoc(u"doc", 0));
    EXPECT_EQ(fake_.calls, 0);
    ASSERT_TRUE(Page(*device));
    EXPECT_EQ(fake_.calls, 1);
    EXPECT_EQ(fake_.bytes.size(), kPortraitPage);
    render::DeviceState& d = State(*device);
    EXPECT_EQ(d.job_status, render::kJobDocStarted | render::kJobPageEnded | render::kJobWritten);
    ASSERT_TRUE(Page(*device));
    EXPECT_EQ(fake_.calls, 2);
    // Bytes still pending at the document's end go out with it.
    const std::uint8_t tail[2] = {'t', 'u'};
    // Two bytes are far below the buffer's capacity, so they stay pending and no call is made.
    render::RtgWriteSpool(d, tail, 2);
    EXPECT_EQ(fake_.calls, 2);
    ASSERT_TRUE(device->EndDoc());
    EXPECT_EQ(fake_.calls, 3);
    EXPECT_EQ(fake_.bytes.substr(fake_.bytes.size() - 2), "tu");
    EXPECT_EQ(d.job_status, 0u);
    EXPECT_EQ(d.page_count, 0);
}

// With writes cut to 1000 bytes, the 5691-byte page takes five full calls and a sixth of 691
// bytes.
TEST_F(JobControlTest, PartialWritesContinueWhereTheyStopped) {
    fake_.chunk = 1000;
    auto device = Open(Default().Orientation(1));
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->StartDoc(u"doc", 0));
    ASSERT_TRUE(Page(*device));
    ASSERT_TRUE(device->EndDoc());
    EXPECT_EQ(fake_.bytes, ExpectedPage({'2', '1', 1, true, false, 82, 307, {{1, 1}}}).Bytes());
    EXPECT_EQ(fake_.calls, 6);
}

// Lines are made straight in the spool buffer, several at a time: the buffer must still be
// written out exactly where writing line by line would write it, with nothing lost or added.
TEST_F(JobControlTest, APageCrossingTheSpoolBuffersEndIsWrittenWhereLineByLineWritesWouldBe) {
    auto device = Open(Default().Orientation(1));
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->StartDoc(u"doc", 0));
    render::DeviceState& d = State(*device);
    // Room for the page's header and five lines and nine bytes more.
    const std::string filler(render::kSpoolCapacity - 100, 'f');
    // A return of 1 means the bytes were taken. They stay buffered because the buffer is not yet
    // full.
    ASSERT_EQ(render::RtgWriteSpool(d, reinterpret_cast<const std::uint8_t*>(filler.data()),
                                    static_cast<std::uint32_t>(filler.size())),
              1);
    ASSERT_TRUE(Page(*device));
    ASSERT_TRUE(device->EndDoc());
    EXPECT_EQ(fake_.bytes, filler + ExpectedPage({'2', '1', 1, true, false, 82, 307, {{1, 1}}}).Bytes());
    // The first write holds the filler, the header and five whole lines (11 + 80 = 91 of the 100
    // bytes left). The sixth line does not fit in the remaining nine bytes, so the buffer is
    // written before it. Everything after that goes out in one write at `EndDoc`.
    const std::uint32_t first = render::kSpoolCapacity - 100 + 11 + 5 * 16;
    EXPECT_EQ(fake_.sizes, (std::vector<std::uint32_t>{first, static_cast<std::uint32_t>(fake_.bytes.size()) - first}));
}

TEST_F(JobControlTest, AFailedWriteStopsTheRestOfTheJob) {
    // The first page's write succeeds and the second page's write fails. The third page makes no
    // call at all, yet every `Page` and `EndDoc` still report success.
    fake_.fail_from = 2;
    auto device = Open(Default().Orientation(1));
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->StartDoc(u"doc", 0));
    ASSERT_TRUE(Page(*device));
    ASSERT_TRUE(Page(*device));
    ASSERT_TRUE(Page(*device));
    EXPECT_EQ(fake_.calls, 2);
    EXPECT_EQ(fake_.bytes.size(), kPortraitPage);
    render::DeviceState& d = State(*device);
    EXPECT_TRUE(d.job_status & render::kJobWriteFailed);
    const std::uint8_t more[4] = {1, 2, 3, 4};
    // Once the failed bit is set, both buffered and flushing writes return 0 without calling the
    // spooler.
    EXPECT_EQ(render::RtgWriteSpool(d, more, 4), 0);
    EXPECT_EQ(render::RtgWriteSpoolFlash(d), 0);
    EXPECT_EQ(fake_.calls, 2);
    ASSERT_TRUE(device->EndDoc());
}

TEST_F(JobControlTest, LargeWritesGoStraightThrough) {
    auto device = Open(Default().Orientation(1));
    ASSERT_TRUE(device);
    render::DeviceState& d = State(*device);
    const std::uint8_t small[3] = {'a', 'b', 'c'};
    // Three bytes fit in the buffer, so no call is made.
    ASSERT_EQ(render::RtgWriteSpool(d, small, 3), 1);
    EXPECT_EQ(fake_.calls, 0);
    std::vector<std::uint8_t> big(render::kSpoolCapacity + 1, 'x');
    // A write larger than the capacity first flushes the three pending bytes (call 1), then goes
    // straight out (call 2), leaving nothing pending.
    ASSERT_EQ(render::RtgWriteSpool(d, big.data(), static_cast<std::uint32_t>(big.size())), 1);
    EXPECT_EQ(fake_.calls, 2);
    EXPECT_EQ(fake_.bytes.substr(0, 4), "abcx");
    EXPECT_EQ(d.spool_pending, 0u);
    // A buffer that would be filled to the brim is written out first.
    std::vector<std::uint8_t> almost(render::kSpoolCapacity - 10, 'y');
    ASSERT_EQ(render::RtgWriteSpool(d, almost.data(), static_cast<std::uint32_t>(almost.size())), 1);
    // The buffer now holds capacity - 10 + 3 = capacity - 7 bytes.
    ASSERT_EQ(render::RtgWriteSpool(d, small, 3), 1);
    EXPECT_EQ(fake_.calls, 2);
    // Seven more bytes would fill the buffer exactly, so it is written first (call 3) and the 7
    // bytes become the new pending data.
    ASSERT_EQ(render::RtgWriteSpool(d, almost.data(), 7), 1);
    EXPECT_EQ(fake_.calls, 3);
    EXPECT_EQ(d.spool_pending, 7u);
    // A zero-length write still succeeds.
    EXPECT_EQ(render::RtgWriteSpool(d, small, 0), 1);
}

// With no page printed, `EndDoc` sends nothing and leaves no status bits.
TEST_F(JobControlTest, EndingADocumentWithoutPagesWritesNothing) {
    auto device = Open(Default());
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->StartDoc(u"empty", 0));
    ASSERT_TRUE(device->EndDoc());
    EXPECT_EQ(fake_.calls, 0);
    EXPECT_EQ(State(*device).job_status, 0u);
}

TEST_F(JobControlTest, DocumentNames) {
    auto device = Open(Default());
    ASSERT_TRUE(device);
    render::DeviceState& d = State(*device);
    // A 300-character name is cut to 259 characters, and the job id is kept.
    ASSERT_TRUE(device->StartDoc(std::u16string(300, u'n'), 12));
    EXPECT_EQ(std::u16string(d.document_name.data()).size(), 259u);
    EXPECT_EQ(d.job_id, 12u);
    EXPECT_FALSE(d.start_doc_pending);
    // An empty name leaves the previous name in place.
    ASSERT_TRUE(device->StartDoc(u"", 0));
    EXPECT_EQ(std::u16string(d.document_name.data()).size(), 259u);

    // On one system version the spooler's name of the job replaces the application's.
    printer_.AddJob({12, u"Spooled name"});
    // Setting this variable to 5.0 makes `StartDoc` take job 12's name from the spooler entry
    // added above.
    setenv("K7_OS_VERSION", "5.0", 1);
    ASSERT_TRUE(device->StartDoc(u"Application name", 12));
    // Unset again so later tests are not affected by the variable.
    unsetenv("K7_OS_VERSION");
    EXPECT_EQ(std::u16string(d.document_name.data()), u"Spooled name");
}

TEST_F(JobControlTest, ResetCarriesTheJobToTheNewSettings) {
    auto device = Open(Default().Orientation(1));
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->StartDoc(u"report", 5));
    ASSERT_TRUE(Page(*device));
    // Bytes still pending in the old device are written before it goes.
    const std::uint8_t pending[2] = {'p', 'q'};
    render::RtgWriteSpool(State(*device), pending, 2);
    // `Reset` writes out the old device's pending bytes. It carries over the page count, job id
    // and name, and takes the copy count from the new settings.
    ASSERT_TRUE(device->Reset(Default().Copies(2).Span()));
    EXPECT_EQ(fake_.bytes.substr(fake_.bytes.size() - 2), "pq");
    render::DeviceState& d = State(*device);
    EXPECT_EQ(d.page_count, 1);
    EXPECT_EQ(d.job_id, 5u);
    EXPECT_EQ(std::u16string(d.document_name.data()), u"report");
    EXPECT_EQ(d.record.Get(Field::Copies), 2);
    // Cleared so the next page's header starts at offset 0.
    fake_.bytes.clear();
    ASSERT_TRUE(Page(*device));
    EXPECT_EQ(fake_.bytes.substr(0, 11), "\x1b" "B210205760");
    ASSERT_TRUE(device->EndDoc());
}

TEST_F(JobControlTest, Escapes) {
    auto device = Open(Default().Copies(3));
    ASSERT_TRUE(device);
    // Escape 8 asks whether the escape number held in the two input bytes is supported. It answers
    // 1 for 8 and 17 and 0 for the others, and it also returns 0 when there is no input.
    auto query = [&](std::uint16_t escape) {
        std::uint8_t in[2];
        ddi::StoreU16(in, escape);
        return device->Escape(8, in, {});
    };
    EXPECT_EQ(query(8), 1u);
    EXPECT_EQ(query(17), 1u);
    EXPECT_EQ(query(19), 0u);
    EXPECT_EQ(query(20), 0u);
    EXPECT_EQ(query(4000), 0u);
    EXPECT_EQ(device->Escape(8, {}, {}), 0u);

    std::uint8_t count[4];
    ddi::StoreU32(count, 5);
    std::uint8_t out[4] = {};
    // Escape 17 stores the count from its input and writes it to the output. Without input it
    // returns the stored 5 again. The next page's header still shows the 3 copies from the
    // settings, not this count.
    EXPECT_EQ(device->Escape(17, count, out), 1u);
    EXPECT_EQ(ddi::LoadU32(out), 5u);
    EXPECT_EQ(device->Escape(17, {}, out), 1u);
    EXPECT_EQ(ddi::LoadU32(out), 5u);
    EXPECT_EQ(device->Escape(19, count, out), 0u);
    EXPECT_EQ(device->Escape(20, {}, out), 0u);
    EXPECT_EQ(device->Escape(4096, {}, out), 0u);

    // The page header keeps the settings' copies.
    ASSERT_TRUE(device->StartDoc(u"doc", 0));
    ASSERT_TRUE(Page(*device));
    EXPECT_EQ(fake_.bytes.substr(0, 6), "\x1b" "B2103");
    ASSERT_TRUE(device->EndDoc());
}

}  // namespace
}  // namespace k7::test
