#!/usr/bin/env python3
"""Rollback sessions between rollback_peer processes on 127.0.0.1.

Library peers (the default): two peers and a spectator of the host, with extra latency and
out-of-order sends, while random datagrams are fired at every port: every frame both peers confirm
has the same checksum, rollbacks happened, and the spectator reaches the host's checksums.

--runner: two peers that play a game under the runner's rollback step, with the same latency and
out-of-order sends: every frame both confirm has the same checksum of the runner's snapshot,
rollbacks happened, and both made and lost bullets (the programs run under AddressSanitizer in the
check build, whose leak check fails a peer that leaks).

--sync-test: the runner's game as a local sync test of two players, which reports nothing when
every frame simulated again matches; and with --clock (a Step that reads the clock) the report of
the mismatch and the difference of x.

usage: peers_test.py <rollback_peer program> [frames] [--runner | --sync-test]
"""
import argparse
import random
import re
import socket
import subprocess
import sys
import threading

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


def run(commands, garbage_ports=()):
    """Runs the commands side by side; their (stdout, stderr), or None after a failure."""
    stop = threading.Event()
    firing = threading.Thread(target=garbage, args=(list(garbage_ports), stop))
    processes = {name: subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                 for name, command in commands.items()}
    firing.start()
    outputs = {}
    failed = False
    try:
        for name, process in processes.items():
            out, err = process.communicate(timeout=TIMEOUT_S)
            outputs[name] = (out, err)
            if process.returncode != 0:
                print(f"{name} exited with {process.returncode}:\n{err[-4000:]}")
                failed = True
    except subprocess.TimeoutExpired:
        for process in processes.values():
            process.kill()
        print("the session did not finish in time")
        return None
    finally:
        stop.set()
        firing.join()
    return None if failed else outputs


def peers(program, frames, runner):
    host_port, guest_port, watcher_port = free_port(), free_port(), free_port()
    common = ["--frames", str(frames), "--delay-ms", str(LATENCY_MS), "--oop", str(OUT_OF_ORDER)]
    mode = ["--runner"] if runner else []
    commands = {
        "host": [program] + mode + ["--player", "1", "--port", str(host_port), "--peer",
                                    f"127.0.0.1:{guest_port}"] + common,
        "guest": [program] + mode + ["--player", "2", "--port", str(guest_port), "--peer",
                                     f"127.0.0.1:{host_port}"] + common,
    }
    if not runner:
        commands["host"] += ["--spectator", f"127.0.0.1:{watcher_port}"]
        commands["spectator"] = [program, "--spectate", f"127.0.0.1:{host_port}", "--port", str(watcher_port),
                                 "--frames", str(frames)]
    outputs = run(commands, [] if runner else [host_port, guest_port, watcher_port])
    if outputs is None:
        return 1

    results = {name: frames_of(out) for name, (out, _) in outputs.items()}
    problems = []
    for name, (found, done) in results.items():
        if done is None or done[0] != frames or len(found) != frames:
            problems.append(f"{name} confirmed {len(found)} frames of {frames} ({done})")
    host, guest = results["host"][0], results["guest"][0]
    differing = [frame for frame in host if frame in guest and host[frame] != guest[frame]]
    if differing:
        problems.append(f"host and guest differ at frames {differing[:10]}")
    if "spectator" in results:
        watched = [frame for frame in results["spectator"][0] if results["spectator"][0][frame] != host.get(frame)]
        if watched:
            problems.append(f"the spectator differs from the host at frames {watched[:10]}")
    rollbacks = sum(done[1] for name, (_, done) in results.items() if done and name != "spectator")
    if rollbacks == 0:
        problems.append("no rollback happened")
    if runner:
        for name in ("host", "guest"):
            bullets = re.search(r"^bullets made (\d+) gone (\d+)$", outputs[name][0], re.M)
            if not bullets or int(bullets.group(1)) == 0 or int(bullets.group(2)) == 0:
                problems.append(f"{name} made or lost no bullets ({bullets.group(0) if bullets else 'no count'})")
    if problems:
        print("\n".join(problems))
        return 1
    print(f"{frames} frames confirmed alike; {rollbacks} frames simulated again")
    return 0


def sync_test(program, frames):
    problems = []
    outputs = run({"plain": [program, "--runner", "--sync-test", "--frames", str(frames)]})
    if outputs is None:
        return 1
    out, err = outputs["plain"]
    if f"done {frames} " not in out:
        problems.append(f"the sync test did not run {frames} frames")
    if "Checksum for frame" in err:
        problems.append("a deterministic game was reported: " + err[err.index("Checksum for frame"):][:200])
    outputs = run({"clock": [program, "--runner", "--sync-test", "--frames", "10", "--clock"]})
    if outputs is None:
        return 1
    out, err = outputs["clock"]
    if "Checksum for frame" not in err:
        problems.append("the Step that reads the clock was not reported")
    if "diff in i_x" not in out:
        problems.append("the report does not show the difference of x")
    if problems:
        print("\n".join(problems))
        return 1
    print(f"{frames} frames simulated twice alike; the clock's difference reported")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("frames", nargs="?", type=int, default=600)
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--runner", action="store_true")
    mode.add_argument("--sync-test", action="store_true")
    options = parser.parse_args()
    if options.sync_test:
        return sync_test(options.program, options.frames)
    return peers(options.program, options.frames, options.runner)


if __name__ == "__main__":
    sys.exit(main())
