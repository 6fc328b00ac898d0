// The command lines of the pipeline's scripts: `--name value` pairs, each
// name in `required` present; a stray word or a name without its value is refused.
export function parseOptions(argv, required) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || i + 1 >= argv.length) throw new Error(`bad argument '${argv[i]}'`);
    args[argv[i].slice(2)] = argv[i + 1];
  }
  for (const key of required) if (!(key in args)) throw new Error(`missing --${key}`);
  return args;
}
