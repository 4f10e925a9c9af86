// A workspace's colour dot (grey without a colour) and name.

export const NO_COLOUR = "#a1a1aa";

export function WorkspaceName({ name, color }: { name: string; color: string | null }) {
  return (
    <span className="inline-flex items-center gap-2">
      <span aria-hidden className="size-2.5 rounded-full" style={{ backgroundColor: color || NO_COLOUR }} />
      {name}
    </span>
  );
}
