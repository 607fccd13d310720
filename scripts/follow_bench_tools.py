"""Helpers of bench-follow.sh: the game's writer, a timing reader of follow's output,
a watcher of the organised archive, and a percentile report.

  writer LOG RATE SECONDS       appends RATE lines a second for SECONDS, each as the game
                                does: open, append one line, close; every line carries its
                                number and the wall clock time of its write
  reader                        reads follow's output on standard input and prints, per
                                line, the delay from its write to its reading, in ms
  archive OUT_DIR SECONDS       looks at the archive every 20 ms for SECONDS and prints,
                                per line, the delay from its write to its being seen filed
  report NAME                   reads delays in ms and prints the count, p50, p99 and max
"""
import os
import re
import sys
import time

WORDS = "wants to know whether the tea in the garden is still warm enough for everyone"
PATTERN = re.compile(rb"line (\d+) at (\d+) ")


def writer(log, rate, seconds):
    count = int(rate * seconds)
    start = time.time()
    for number in range(count):
        due = start + number / rate
        pause = due - time.time()
        if pause > 0:
            time.sleep(pause)
        now = time.time_ns()
        stamp = time.strftime("%Y/%m/%d %H:%M:%S", time.localtime(now / 1e9))
        text = f"{stamp} (SAY) * Anna: line {number} at {now} {WORDS}\r\n"
        with open(log, "ab") as file:
            file.write(text.encode())


def reader():
    for line in sys.stdin.buffer:
        seen = time.time_ns()
        match = PATTERN.search(line)
        if match:
            print((seen - int(match.group(2))) / 1e6, flush=True)


def archive(out_dir, seconds):
    offsets = {}
    end = time.time() + seconds
    while time.time() < end:
        for folder, _, files in os.walk(out_dir):
            for name in files:
                if not name.endswith(".log"):
                    continue
                path = os.path.join(folder, name)
                with open(path, "rb") as file:
                    file.seek(offsets.get(path, 0))
                    data = file.read()
                seen = time.time_ns()
                whole = data[: data.rfind(b"\n") + 1]
                offsets[path] = offsets.get(path, 0) + len(whole)
                for match in PATTERN.finditer(whole):
                    print((seen - int(match.group(2))) / 1e6)
        time.sleep(0.02)


def report(name):
    delays = sorted(float(line) for line in sys.stdin if line.strip())
    if not delays:
        print(f"{name}: no lines")
        return

    def at(share):
        return delays[min(len(delays) - 1, int(share * len(delays)))]

    print(f"{name}: {len(delays)} lines, delay p50 {at(0.5):.1f} ms, p99 {at(0.99):.1f} ms, "
          f"max {delays[-1]:.1f} ms")


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "writer":
        writer(sys.argv[2], float(sys.argv[3]), float(sys.argv[4]))
    elif command == "reader":
        reader()
    elif command == "archive":
        archive(sys.argv[2], float(sys.argv[3]))
    else:
        report(sys.argv[2])
