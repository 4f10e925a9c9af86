// The icon button of the create and edit forms: a colour dot or the emoji, opening the shared picker.

import { ColorEmojiPicker } from "../../kit/emoji/ColorEmojiPicker";

/** Picking an emoji also sets this colour. */
export const EMOJI_COLOUR = "#6366f1";

interface IconChoiceProps {
  color: string;
  emoji: string;
  onChange: (color: string, emoji: string) => void;
}

export function IconChoice({ color, emoji, onChange }: IconChoiceProps) {
  return (
    <ColorEmojiPicker color={color} emoji={emoji} onColorChange={(next) => onChange(next, "")} onEmojiChange={(picked) => onChange(EMOJI_COLOUR, picked.native)}>
      <button type="button" aria-label="Ícone" className="flex size-9 items-center justify-center rounded-md border">
        {emoji || <span className="size-4 rounded-full" style={{ backgroundColor: color }} />}
      </button>
    </ColorEmojiPicker>
  );
}
