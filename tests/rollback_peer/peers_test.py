#!/usr/bin/env python3
"""Two rollback_peer processes and a spectator of the host on 127.0.0.1, with extra latency and
out-of-order sends, while random datagrams are fired at every port: every frame both peers confirm
has the same checksum, rollbacks happened, and the spectator reaches the host's checksums.

usage: peers_test.py <rollback_peer program> [frames]
"""
import os
import random
import re
import socket
import subprocess
import sys
import threading

FRAMES = int(sys.argv[2]) if len(sys.argv) > 2 else 600
LATENCY_MS = 60
OUT_OF_ORDER = 10
TIMEOUT_S = 240


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def garbage(ports, stop):
    """Datagrams anyone could send: random bytes, cut headers, relay magic with nothing after it."""
    rng = random.Random(1234)
    sender = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    shapes = [
        lambda: bytes(rng.getrandbits(8) for _ in range(rng.randint(0, 1200))),
        lambda: bytes(rng.getrandbits(8) for _ in range(rng.randint(0, 11))),
        lambda: b"wynrelay" + bytes(rng.getrandbits(8) for _ in range(rng.randint(0, 40))),
        # A peer header (room 0, queue 0, any magic, sequence, type 3: input) with a lying stream.
        lambda: bytes([0, 0, 0, 0, 0]) + rng.getrandbits(16).to_bytes(2, "little")
        + rng.getrandbits(16).to_bytes(2, "little") + bytes([3, 1, 0])
        + bytes(rng.getrandbits(8) for _ in range(rng.randint(0, 80))),
    ]
    while not stop.is_set():
        for port in ports:
            try:
                sender.sendto(rng.choice(shapes)(), ("127.0.0.1", port))
            except OSError:
                pass
        stop.wait(0.005)
    sender.close()


def frames_of(output):
    found = {}
    for line in output.splitlines():
        match = re.fullmatch(r"frame (\d+) ([0-9a-f]{8})", line)
        if match:
            found[int(match.group(1))] = match.group(2)
    done = re.search(r"^done (\d+) rollbacks (\d+)$", output, re.M)
    return found, (int(done.group(1)), int(done.group(2))) if done else None


def main():
    program = sys.argv[1]
    host_port, guest_port, watcher_port = free_port(), free_port(), free_port()
    common = ["--frames", str(FRAMES), "--delay-ms", str(LATENCY_MS), "--oop", str(OUT_OF_ORDER)]
    commands = {
        "spectator": [program, "--spectate", f"127.0.0.1:{host_port}", "--port", str(watcher_port),
                      "--frames", str(FRAMES)],
        "host": [program, "--player", "1", "--port", str(host_port), "--peer", f"127.0.0.1:{guest_port}",
                 "--spectator", f"127.0.0.1:{watcher_port}"] + common,
        "guest": [program, "--player", "2", "--port", str(guest_port), "--peer", f"127.0.0.1:{host_port}"]
        + common,
    }
    stop = threading.Event()
    firing = threading.Thread(target=garbage, args=([host_port, guest_port, watcher_port], stop))
    processes = {name: subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                 for name, command in commands.items()}
    firing.start()
    outputs = {}
    failed = False
    try:
        for name, process in processes.items():
            out, err = process.communicate(timeout=TIMEOUT_S)
            outputs[name] = out
            if process.returncode != 0:
                print(f"{name} exited with {process.returncode}:\n{err[-4000:]}")
                failed = True
    except subprocess.TimeoutExpired:
        for process in processes.values():
            process.kill()
        print("the session did not finish in time")
        return 1
    finally:
        stop.set()
        firing.join()
    if failed:
        return 1

    host, host_done = frames_of(outputs["host"])
    guest, guest_done = frames_of(outputs["guest"])
    watcher, watcher_done = frames_of(outputs["spectator"])
    problems = []
    for name, found, done in (("host", host, host_done), ("guest", guest, guest_done),
                              ("spectator", watcher, watcher_done)):
        if done is None or done[0] != FRAMES or len(found) != FRAMES:
            problems.append(f"{name} confirmed {len(found)} frames of {FRAMES} ({done})")
    differing = [frame for frame in host if frame in guest and host[frame] != guest[frame]]
    if differing:
        problems.append(f"host and guest differ at frames {differing[:10]}")
    watched = [frame for frame in watcher if watcher[frame] != host.get(frame)]
    if watched:
        problems.append(f"the spectator differs from the host at frames {watched[:10]}")
    rollbacks = (host_done[1] if host_done else 0) + (guest_done[1] if guest_done else 0)
    if rollbacks == 0:
        problems.append("no rollback happened")
    if problems:
        print("\n".join(problems))
        return 1
    print(f"{FRAMES} frames confirmed alike by both peers and the spectator; {rollbacks} frames simulated again")
    return 0


if __name__ == "__main__":
    sys.exit(main())
