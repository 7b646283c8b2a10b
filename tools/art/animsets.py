"""Writes animation sets (data/anim/<name>.json) next to the pictures they
play, in the layout of the hand-written sets: one line per state and per
transition, so a diff shows what changed."""
import json
import os

from svgkit import ROOT

WRITTEN = []


def state(frames, rate, loop=True):
    return {'frames': list(frames), 'rate': rate, 'loop': loop}


def cond(param, op):
    return {'param': param, 'op': op}


def trans(frm, to, conditions=(), exit_time=None):
    t = {'from': frm, 'to': to}
    if exit_time is not None:
        t['exitTime'] = exit_time
    t['conditions'] = list(conditions)
    return t


def write_set(name, default, states, parameters=None, transitions=None):
    """Writes data/anim/<name>.json; `states` keeps its order."""
    one = lambda v: json.dumps(v, separators=(', ', ': '))  # noqa: E731
    lines = ['{', '  "default": %s,' % json.dumps(default)]
    if parameters:
        lines.append('  "parameters": %s,' % one(parameters))
    body = ['    %s: %s' % (json.dumps(k), one(v)) for k, v in states.items()]
    lines.append('  "states": {')
    lines.append(',\n'.join(body))
    if transitions:
        lines.append('  },')
        lines.append('  "transitions": [')
        lines.append(',\n'.join('    ' + one(t) for t in transitions))
        lines.append('  ]')
    else:
        lines.append('  }')
    lines.append('}')
    p = os.path.join(ROOT, 'data', 'anim', name + '.json')
    os.makedirs(os.path.dirname(p), exist_ok=True)
    text = '\n'.join(lines) + '\n'
    json.loads(text)  # never write a file the game cannot read
    with open(p, 'w') as fh:
        fh.write(text)
    WRITTEN.append(name)


def one_shot(name, state_name, frames, rate):
    """A set with one state that plays once (effects remove themselves after it)."""
    write_set(name, state_name, {state_name: state(frames, rate, False)})


def loop(name, state_name, frames, rate):
    write_set(name, state_name, {state_name: state(frames, rate, True)})
