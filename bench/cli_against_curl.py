# The timing half of bench/cli_against_curl.sh: the command on a fresh copy of the template run
# folder, and curl --parallel fetching the logged paths; medians and their ratio.
import os, shutil, statistics, subprocess, sys, time

rounds, order, heading, label, work, base, template, cli = sys.argv[1:9]
rounds, command = int(rounds), sys.argv[9:]
paths = open(os.path.join(work, "paths")).read().split()


def timed(argv, name, folder):
    start = time.perf_counter()
    r = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    took = time.perf_counter() - start
    shutil.rmtree(folder)
    if r.returncode != 0:
        sys.exit(f"bench: {name} ended with status {r.returncode}")
    return took


def ours(i):
    folder = os.path.join(work, f"run{i}")
    shutil.copytree(template, folder)
    return timed([cli, "--dir", folder, *command], f"run {i}", folder)


def curl(i):
    folder = os.path.join(work, f"curl{i}")
    os.makedirs(folder)
    # Connections opened at once rather than waiting to share one (loopback has no TLS to save).
    argv = ["curl", "--silent", "--fail", "--parallel", "--parallel-immediate",
            "--parallel-max", "10", *os.environ.get("CURL_OPTIONS", "").split()]
    for n, p in enumerate(paths):
        argv += ["-o", os.path.join(folder, str(n)), base + p]
    return timed(argv, f"curl run {i}", folder)


ours(0), curl(0)  # warm-up
if order == "alternate":
    pairs = [(ours(i), curl(i)) for i in range(1, rounds + 1)]
    a, b = [p[0] for p in pairs], [p[1] for p in pairs]
else:
    a = [ours(i) for i in range(1, rounds + 1)]
    b = [curl(i) for i in range(1, rounds + 1)]
a, b = statistics.median(a), statistics.median(b)
kind = "alternating rounds" if order == "alternate" else "runs"
print(f"{heading}, {len(paths)} files, median of {rounds} {kind}")
print(f"{label:<44} {a*1000:8.1f} ms")
print(f"{'peer: curl --parallel, the same files':<44} {b*1000:8.1f} ms")
print(f"ours / curl: {a/b:.2f}x (the command's own share {1000*(a-b):.1f} ms)")
