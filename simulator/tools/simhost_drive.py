#!/usr/bin/env python3
"""Drives simhost with the example image over a pseudo-terminal pair.

Compiles a copy of examples/demo through buildlaunch, checks what simhost loads
(also through a parameter block), plays the host's side of the register
protocol against it, checks the screen it writes as PNG (the start page, a page
switch by the host, a write on SIGUSR1, trend samples plotted and cleared, the
QR code read back with zbarimg), then stops it once with SIGTERM and
once with a "SHUTDOWN" write to the power register. A third run edits the
example's register texts: the host focuses one and types into it through the
key register, and touches open its keyboards, one showing its range text and
one its pinyin candidate bar with both arrows. Exits non-zero on the first
difference.

    simhost_drive.py TOOLS_DIR SOURCE_DIR
"""
import os
import queue
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import tty
import xml.etree.ElementTree as ElementTree
import zlib

TIMEOUT = 30
HOSTS = []  # the simhost processes running, stopped on a failure


def fail(text):
    print("FAIL: " + text)
    for proc in HOSTS:
        if proc.poll() is None:
            proc.kill()
    sys.exit(1)


def frame(cmd, body):
    """A host frame with the example's link settings: A5 5A, big-endian, no CRC."""
    return bytes([0xA5, 0x5A]) + struct.pack(">H", len(body) + 1) + bytes([cmd]) + body


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA PNG as rows of (r, g, b) tuples."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is not a PNG")
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace:
                fail("unexpected PNG form %d/%d/%d" % (depth, kind, interlace))
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    size = 3 if kind == 2 else 4
    raw, stride, rows, prev = zlib.decompress(idat), width * size, [], bytearray(width * size)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        ftype, cur = line[0], bytearray(line[1:])
        for i in range(stride):
            a = cur[i - size] if i >= size else 0
            b, c = prev[i], prev[i - size] if i >= size else 0
            if ftype == 1:
                cur[i] = (cur[i] + a) & 255
            elif ftype == 2:
                cur[i] = (cur[i] + b) & 255
            elif ftype == 3:
                cur[i] = (cur[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                cur[i] = (cur[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(cur[x * size:x * size + 3]) for x in range(width)])
        prev = cur
    return rows


def near(got, want):
    return all(abs(g - w) <= 4 for g, w in zip(got, want))


def wait_file(path, what):
    deadline = time.monotonic() + TIMEOUT
    while not os.path.isfile(path):
        if time.monotonic() > deadline:
            fail("no PNG for " + what)
        time.sleep(0.05)
    time.sleep(0.2)  # written through a temporary file: complete once it is there


def screen(host, png):
    """The start page in its black border; the host switches pages; SIGUSR1 writes at once."""
    wait_file(png, "the start page")
    rows = read_png(png)
    if len(rows) != 490 or len(rows[0]) != 810:
        fail("the PNG is %dx%d" % (len(rows[0]), len(rows)))
    for x, y, want, what in ((2, 100, (0, 0, 0), "border"), (405, 35, (24, 77, 123), "title bar"),
                             (405, 285, (222, 235, 247), "background"), (205, 185, (115, 174, 66), "rounded box"),
                             (400, 305, (66, 65, 66), "line")):
        if not near(rows[y][x], want):
            fail("%s at (%d, %d): %r, want %r" % (what, x, y, rows[y][x], want))
    # Every control of the example has its run-time class.
    unknown = [l for l in host.seen if "Unrecognized control" in l or "Error loading control" in l]
    if unknown:
        fail("controls that did not load: %r" % unknown)
    os.remove(png)
    transact(host, frame(0x80, bytes.fromhex("FF02 0001")))
    wait_file(png, "the page switch")
    os.remove(png)
    host.proc.send_signal(signal.SIGUSR1)
    wait_file(png, "SIGUSR1")


def shot(host, png, check, what):
    """Asks for the screen with SIGUSR1 until `check(rows)` holds."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        if os.path.exists(png):
            os.remove(png)
        host.proc.send_signal(signal.SIGUSR1)
        wait_file(png, what)
        rows = read_png(png)
        if check(rows):
            return rows
        if time.monotonic() > deadline:
            fail(what() if callable(what) else what)


def trend_chart(host, png):
    """Samples of 0x90 and 0x91 frames plotted on page 4's chart, then cleared by 0x92.

    The chart (100, 240)-(560, 420) plots 460 points; its direction is not 0, so
    values run rightward from its left edge and samples upward from its bottom,
    one pixel apart. Curve 0 (red) plots channel 0, curve 1 (blue) channel 1 left
    of it; the mask register 2 shows both, the y-offset register 3 is 0.
    """
    transact(host, frame(0x80, bytes.fromhex("0002 03")))
    transact(host, frame(0x80, bytes.fromhex("0003 00")))
    transact(host, frame(0x92, b"\xff"))
    transact(host, frame(0x80, bytes.fromhex("FF02 0004")))
    at = lambda x, y: (x + 5, y + 5)  # inside the black border
    red = lambda p: p[0] > 150 and p[1] < 60 and p[2] < 60
    blue = lambda p: p[2] > p[0] + 40
    x, y = at(150, 410)
    before = shot(host, png, lambda rows: True, "page 4")[y][x]
    transact(host, frame(0x90, b"\x01" + bytes([50] * 20)))
    # Two-byte samples are kept high byte first; the chart reads bytes: 0, 40, 0, 40 ...
    transact(host, frame(0x91, b"\x02" + bytes.fromhex("0028") * 10))
    bx, by = at(140, 419)
    shot(host, png, lambda rows: red(rows[y][x]) and blue(rows[by][bx]), "the samples on the chart")
    transact(host, frame(0x92, b"\x03"))
    shot(host, png, lambda rows: rows[y][x] == before and not blue(rows[by][bx]), "the cleared chart")


def qr_code(host, png):
    """Page 5's QR code decodes to its text register, also after the host writes it."""
    transact(host, frame(0x80, bytes.fromhex("FF02 0005")))
    for text in (None, "Hello 2026 你好"):
        if text is not None:
            transact(host, frame(0x80, bytes.fromhex("0020") + text.encode("gb2312") + b"\0"))
        want = text or "VRK demo"
        decoded = []

        def check(rows):
            result = subprocess.run(["zbarimg", "--raw", "-q", png], capture_output=True)
            read = result.stdout.decode("utf-8", "replace").strip()
            try:  # zbar takes 8-bit data without a charset mark for Latin-1; the symbol holds UTF-8
                read = read.encode("latin-1").decode("utf-8")
            except (UnicodeEncodeError, UnicodeDecodeError):
                pass
            decoded.append(read)
            return decoded[-1] == want

        shot(host, png, check, lambda: "the QR code of %r (read %r)" % (want, decoded[-3:]))


class Host:
    """simhost on the slave side of a pseudo-terminal; the test holds the master."""

    def __init__(self, simhost, image, png=None, touch=False):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.lines = queue.Queue()
        self.seen = []
        args = [simhost, "--image", image, "--port", os.ttyname(self.slave)] + (["--png", png] if png else [])
        self.proc = subprocess.Popen(args + (["--touch"] if touch else []), stdout=subprocess.PIPE,
                                     stdin=subprocess.PIPE if touch else None, text=True, encoding="utf-8")
        HOSTS.append(self.proc)
        threading.Thread(target=self._pump, daemon=True).start()
        self.wait_line(lambda l: l.startswith("# serving"), "the port to open")

    def _pump(self):
        for line in self.proc.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def wait_line(self, match, what):
        while True:
            try:
                line = self.lines.get(timeout=TIMEOUT)
            except queue.Empty:
                fail("no line for %s after %r" % (what, self.seen[-8:]))
            if line is None:
                fail("simhost ended while waiting for " + what)
            self.seen.append(line)
            if match(line):
                return line

    def log(self, kind, data):
        """Waits for the log line of that kind with those bytes."""
        text = "%d %s" % (kind, " ".join("%02X" % b for b in data))
        self.wait_line(lambda l: l == text, repr(text))

    def send(self, data):
        os.write(self.master, data)

    def touch(self, x, y):
        """A press and a release at a screen point (the PNG's point less the 5-pixel border)."""
        for what in ("down", "up"):
            line = "%s %d %d" % (what, x + 5, y + 5)
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
            self.wait_line(lambda l, line=line: l == "# touch " + line, line)

    def read(self, count):
        got = b""
        while len(got) < count:
            ready, _, _ = select.select([self.master], [], [], TIMEOUT)
            if not ready:
                fail("expected %d bytes, got %s" % (count, got.hex(" ")))
            got += os.read(self.master, count - len(got))
        return got

    def silent(self):
        ready, _, _ = select.select([self.master], [], [], 0.2)
        if ready:
            fail("unexpected bytes " + os.read(self.master, 256).hex(" "))

    def finish(self):
        try:
            status = self.proc.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            fail("simhost did not stop")
        os.close(self.master)
        os.close(self.slave)
        return status


def transact(host, request, kind=5):
    host.send(request)
    host.log(kind, request)


def ask(host, request, want, what):
    """Sends a read request and compares the whole reply."""
    transact(host, request)
    got = host.read(len(want))
    if got != want:
        fail("%s: got %s, want %s" % (what, got.hex(" "), want.hex(" ")))


def protocol(host):
    read = lambda addr: frame(0x82, struct.pack(">H", addr))
    # A single read: 7 bytes out, the S16 value 250 back.
    ask(host, read(0), frame(0x82, bytes.fromhex("0000 00FA")), "read S16")
    # A write, then its read.
    transact(host, frame(0x80, bytes.fromhex("0001 0BB8")))
    ask(host, read(1), frame(0x82, bytes.fromhex("0001 0BB8")), "U16 written")
    # A run of four: S16, U16, U8, S8; read back with one 0x83 (no count byte).
    transact(host, frame(0x81, bytes.fromhex("0000 0064 00C8 02 FF")))
    ask(host, frame(0x83, bytes.fromhex("0000 04")), frame(0x83, bytes.fromhex("0000 0064 00C8 02 FF")),
        "run of four")
    # A run whose third value is out of range keeps the first two and is refused.
    transact(host, frame(0x81, bytes.fromhex("0000 0065 00C9 09")), kind=7)
    ask(host, frame(0x83, bytes.fromhex("0000 03")), frame(0x83, bytes.fromhex("0000 0065 00C9 02")),
        "refused run")
    # Reads that are refused get no reply.
    transact(host, frame(0x83, bytes.fromhex("0000 00")), kind=7)
    transact(host, frame(0x83, bytes.fromhex("0006 02")), kind=7)  # 0x0007 is no register
    host.silent()
    # R32 and a string.
    transact(host, frame(0x80, bytes.fromhex("0014 40200000")))
    ask(host, read(0x14), frame(0x82, bytes.fromhex("0014 40200000")), "R32")
    ask(host, read(0x20), frame(0x82, bytes.fromhex("0020") + b"VRK demo\0"), "STR")
    # A copy of the U16 (201 since the refused run) into the S32 register.
    transact(host, frame(0x84, bytes.fromhex("0010 0001")))
    ask(host, read(0x10), frame(0x82, bytes.fromhex("0010 000000C9")), "copied")
    # Garbage before a frame is discarded; the frame after it is carried out.
    host.send(bytes.fromhex("112233") + read(2))
    host.log(6, bytes.fromhex("112233"))
    host.log(5, read(2))
    want = frame(0x82, bytes.fromhex("0002 02"))
    if host.read(len(want)) != want:
        fail("no reply after garbage")
    # A byte before a lone H1 at the end goes without a line; the H1 opens the
    # frame that the next bytes complete. simhost frames all it has read before
    # it reads again, so the reply to the first read comes after the drop.
    seen = len(host.seen)
    host.send(read(2) + bytes.fromhex("44") + read(2)[:1])
    host.log(5, read(2))
    if host.read(len(want)) != want:
        fail("no reply to the read before a lone H1")
    host.send(read(2)[1:])
    host.log(5, read(2))
    if host.read(len(want)) != want:
        fail("no reply to the frame opened by a lone H1")
    if any(line.startswith("6 ") for line in host.seen[seen:]):
        fail("bytes before a lone H1 were logged: %r" % host.seen[seen:])
    # A read of the focus register without a focused control is carried out and unanswered.
    transact(host, read(0xFF0E))
    host.silent()
    # Trend samples, then the reserved command.
    transact(host, frame(0x90, bytes.fromhex("05 010203040506")))
    transact(host, frame(0x85, b"\x00"), kind=7)
    host.silent()


def centre(item):
    """The centre of a widget of the project file."""
    x, y, w, h = (int(item.findtext(tag)) for tag in ("X", "Y", "Width", "Height"))
    return x + w // 2, y + h // 2


def key(keyboard, code):
    """The centre of the key button that sends `code` on a keyboard of the project file."""
    for item in keyboard.iter("Item"):
        if item.get("Type") == "KeyBtn" and int(item.findtext("Code"), 16) == code:
            return centre(item)
    fail("no key %X" % code)


def dark(rows, left, top, right, bottom):
    """How many pixels of the screen rectangle are nearly black (the texts' colour)."""
    return sum(1 for y in range(top + 5, bottom + 5) for x in range(left + 5, right + 5) if max(rows[y][x]) < 64)


def keyboards(host, project, png, keep):
    """Register texts of the example's page 2 edited by the host and through their keyboards."""
    root = ElementTree.parse(project).getroot()
    page = next(p for p in root.find("Pages") if p.findtext("Prop/ID") == "2")
    inputs = {item.findtext("ID"): item for item in page.iter("Item") if item.get("Type") == "Input"}
    numbers, pinyin = root.find("Keyboards")
    transact(host, frame(0x80, bytes.fromhex("FF02 0002")))

    # The host focuses the temperature text (id 33, precision 1, notify set),
    # clears it, types 375 and Enter: the register holds 375 and the host hears of it.
    transact(host, frame(0x80, bytes.fromhex("FF0E 0021")))
    ask(host, frame(0x82, bytes.fromhex("FF0E")), frame(0x82, bytes.fromhex("FF0E 0021")), "focus")
    for code in (12,) + tuple(b"375"):
        transact(host, frame(0x80, bytes.fromhex("FF0F") + struct.pack(">H", code)))
    host.silent()
    transact(host, frame(0x80, bytes.fromhex("FF0F 000D")))
    want = frame(0x82, bytes.fromhex("0000 0177"))
    got = host.read(len(want))
    if got != want:
        fail("notification: got %s, want %s" % (got.hex(" "), want.hex(" ")))
    ask(host, frame(0x82, bytes.fromhex("0000")), want, "typed value")
    host.silent()

    # Touching the text opens the numeric keyboard with the register's range.
    host.touch(*centre(inputs["33"]))
    rows = shot(host, png, lambda rows: True, "the numeric keyboard")
    shutil.copy(png, os.path.join(keep, "simhost_keyboard_range.png"))
    limits = next(i for i in numbers.iter("Item") if i.get("Type") == "KbLimits")
    x, y = int(limits.findtext("X")), int(limits.findtext("Y"))
    # "MIN -400, MAX 1250" in 8 x 16 glyphs from the box's padding, nothing after it.
    if dark(rows, x + 4, y + 16, x + 4 + 22 * 8, y + 32) < 100 or dark(rows, x + 4 + 22 * 8, y + 16, x + 400, y + 48):
        fail("no range text on the numeric keyboard")
    host.touch(*key(numbers, 0x1B))
    ask(host, frame(0x82, bytes.fromhex("0000")), want, "unchanged after Escape")

    # The device name opens the pinyin keyboard: the switch, z, h, i give the
    # 81 candidates of "zhi", 21 cells of 32 pixels to a page; the right arrow
    # turns to the second page, which shows both arrows.
    host.touch(*centre(inputs["34"]))
    for code in (0xFFFF, ord("z"), ord("h"), ord("i")):
        host.touch(*key(pinyin, code))
    limits = next(i for i in pinyin.iter("Item") if i.get("Type") == "KbLimits")
    x, y = int(limits.findtext("X")), int(limits.findtext("Y"))
    # The row starts after room for six letters; the arrows are the box's last two cells.
    row, arrows = x + 4 + 6 * 8, x + int(limits.findtext("Width")) - 4 - 2 * 32
    rows = shot(host, png, lambda rows: True, "the candidate bar")
    if dark(rows, arrows, y + 16, arrows + 32, y + 32) or not dark(rows, arrows + 32, y + 16, arrows + 64, y + 32):
        fail("the first page of candidates shows other arrows than the right one")
    host.touch(arrows + 40, y + 20)
    rows = shot(host, png, lambda rows: True, "the second page of candidates")
    shutil.copy(png, os.path.join(keep, "simhost_keyboard_pinyin.png"))
    if not dark(rows, arrows, y + 16, arrows + 32, y + 32) or not dark(rows, arrows + 32, y + 16, arrows + 64, y + 32):
        fail("the second page of candidates lacks an arrow")
    if dark(rows, x + 4, y + 16, x + 4 + 3 * 8, y + 32) < 20 or dark(rows, row, y + 16, arrows, y + 32) < 21 * 40:
        fail("no letters or candidates on the bar")
    # Touching the first candidate shown (the 22nd) appends it to the name; Enter writes it.
    host.touch(row + 16, y + 24)
    host.touch(*key(pinyin, 0x0D))
    name = b"VRK demo" + candidate("zhi", 21) + b"\0"
    ask(host, frame(0x82, bytes.fromhex("0020")), frame(0x82, bytes.fromhex("0020") + name), "the typed name")


def candidate(syllable, index):
    """The GB2312 bytes of candidate `index` of a syllable, from the checked-in table."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "core", "src", "pinyintable.cpp")
    with open(source, encoding="ascii") as f:
        for line in f:
            head = "{'%s', \"%s\", \"" % (syllable[0], syllable[1:])
            if line.strip().startswith(head):
                data = bytes.fromhex(line.strip()[len(head):].split('"')[0].replace("\\x", ""))
                return data[2 * index:2 * index + 2]
    fail("no row " + syllable)


def main():
    tools, source = sys.argv[1], sys.argv[2]
    simhost = os.path.join(tools, "simhost")
    work = tempfile.mkdtemp(prefix="simhost_drive_")
    try:
        shutil.copytree(os.path.join(source, "examples", "demo"), os.path.join(work, "demo"))
        project = os.path.join(work, "demo", "project.vrkprj")
        build = subprocess.run([os.path.join(tools, "buildlaunch"), project], capture_output=True, text=True,
                               timeout=300)
        image = os.path.join(work, "demo", "output", "project.vrkbin")
        if build.returncode != 0 or not os.path.isfile(image):
            fail("the example did not compile:\n" + build.stdout + build.stderr)

        # Loaded through a parameter block, as the designer starts the simulator.
        block = subprocess.Popen([os.path.join(tools, "paramblock_publish"), "target=str:" + image],
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        name = block.stdout.readline().strip()
        loaded = subprocess.run([simhost, "--param", name], capture_output=True, text=True, timeout=TIMEOUT)
        block.communicate("\n", timeout=TIMEOUT)
        summary = loaded.stdout.splitlines()
        for want in ("# model VRK070T 800x480", "# screen 800x480 rotation 0", "# registers 27 system 16",
                     "# link header A5 5A crc 0 ack 0 order big", "# capacities" + " 1024" * 8):
            if want not in summary:
                fail("%r not in %r" % (want, summary))
        if loaded.returncode != 0:
            fail("simhost --param exited with %d" % loaded.returncode)
        missing = subprocess.run([simhost, "--image", os.path.join(work, "none.vrkbin")], capture_output=True,
                                 text=True, timeout=TIMEOUT)
        if missing.returncode == 0 or "读取工程文件失败" not in missing.stderr:
            fail("a missing image: exit %d, %r" % (missing.returncode, missing.stderr))

        png = os.path.join(work, "screen.png")
        host = Host(simhost, image, png)
        protocol(host)
        screen(host, png)
        trend_chart(host, png)
        qr_code(host, png)
        host.proc.send_signal(signal.SIGTERM)
        host.wait_line(lambda l: l == "# stopped", "the stop")
        if host.finish() != 0:
            fail("SIGTERM: non-zero exit")

        keep = os.path.join(os.path.dirname(tools), "grabs")
        os.makedirs(keep, exist_ok=True)
        host = Host(simhost, image, png, touch=True)
        keyboards(host, project, png, keep)
        transact(host, frame(0x80, bytes.fromhex("FF00") + b"SHUTDOWN\0"))
        host.wait_line(lambda l: l == "# stopped", "the shutdown")
        if host.finish() != 0:
            fail("SHUTDOWN after the keyboards: non-zero exit")

        host = Host(simhost, image)
        transact(host, frame(0x80, bytes.fromhex("FF00") + b"SHUTDOWN\0"))
        host.wait_line(lambda l: l == "# stopped", "the shutdown")
        if host.finish() != 0:
            fail("SHUTDOWN: non-zero exit")
    finally:
        for proc in HOSTS:  # also after an unexpected error
            if proc.poll() is None:
                proc.kill()
        shutil.rmtree(work, ignore_errors=True)
    print("simhost drive: all passed")


if __name__ == "__main__":
    main()
