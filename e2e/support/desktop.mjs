// A screen and a sound card for the browsers that need them: an X server
// in memory (Firefox has WebGL here only in a window, WebKit draws only in
// one) and a PulseAudio server with a sink that plays into nothing (Firefox
// never settles AudioContext.resume() without an output). Each desktop is
// its own: the engines run side by side without sharing a display.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const wait = (ms) => new Promise((done) => setTimeout(done, ms));

// Xvfb picks a free display itself and writes its number to fd 3. The
// screen holds a phone's window at three device pixels to a CSS pixel, held
// either way up.
function startX() {
  const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '2600x2800x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  let stderr = '';
  x.stderr.on('data', (chunk) => (stderr += chunk));
  return new Promise((resolve, reject) => {
    let told = '';
    x.stdio[3].on('data', (chunk) => {
      told += chunk;
      if (told.includes('\n')) resolve({ process: x, display: `:${told.trim()}` });
    });
    x.on('error', (error) => reject(new Error(`Xvfb did not start: ${error.message}`)));
    x.on('exit', (code) => reject(new Error(`Xvfb stopped (${code}): ${stderr.trim()}`)));
  });
}

async function startSound(dir) {
  const socket = join(dir, 'pulse.sock');
  const pulse = spawn(
    'pulseaudio',
    [
      '-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no', '--log-target=stderr',
      '--load=module-null-sink sink_name=silent',
      `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`,
    ],
    { env: { ...process.env, HOME: dir, XDG_RUNTIME_DIR: dir }, stdio: ['ignore', 'ignore', 'pipe'] },
  );
  let stderr = '';
  pulse.stderr.on('data', (chunk) => (stderr += chunk));
  let exited = null;
  pulse.on('error', (error) => (exited = error.message));
  pulse.on('exit', (code) => (exited = `exit ${code}`));
  for (let tries = 0; !existsSync(socket); tries++) {
    if (exited || tries > 100) throw new Error(`PulseAudio did not start (${exited ?? 'no socket'}): ${stderr.trim()}`);
    await wait(50);
  }
  return { process: pulse, server: `unix:${socket}` };
}

// The variables a browser started on this desktop needs, and stop().
export async function startDesktop() {
  const dir = mkdtempSync(join(tmpdir(), 'tidyrush-desktop-'));
  const x = await startX();
  let sound;
  try {
    sound = await startSound(dir);
  } catch (error) {
    x.process.kill();
    throw error;
  }
  return {
    env: { DISPLAY: x.display, PULSE_SERVER: sound.server },
    stop() {
      sound.process.kill();
      x.process.kill();
      rmSync(dir, { recursive: true, force: true });
    },
  };
}
