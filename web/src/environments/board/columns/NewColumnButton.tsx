// "Nova Coluna": a dashed button after the last column (or in the empty board) opening a
// popover with a colour-or-emoji choice and the name; a valid form closes and is cleared.

import { Plus } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { ColorEmojiPicker } from "../../../kit/emoji/ColorEmojiPicker";
import { Button } from "../../../kit/ui/button";
import { Input } from "../../../kit/ui/input";
import { Popover, PopoverContent, PopoverTrigger } from "../../../kit/ui/popover";
import { ColumnIcon } from "../../columns/ColumnIcon";
import type { NewColumnForm } from "./useColumnOperations";

const EMPTY_FORM: NewColumnForm = { name: "", color: null, photo: null };

export function NewColumnButton({ onCreate }: { onCreate: (form: NewColumnForm) => boolean }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const [form, setForm] = useState(EMPTY_FORM);
  const save = () => {
    if (!onCreate(form)) return;
    setOpen(false);
    setForm(EMPTY_FORM);
  };
  return (
    <Popover open={open} onOpenChange={setOpen}>
      <PopoverTrigger asChild>
        <button type="button" data-slot="new-column" className="flex h-12 w-[300px] shrink-0 items-center justify-center gap-2 rounded-2xl border-2 border-dashed text-sm text-muted-foreground hover:bg-muted/50">
          <Plus className="size-4" aria-hidden />
          {t("new_column", "Nova Coluna")}
        </button>
      </PopoverTrigger>
      <PopoverContent className="w-[320px]" align="start">
        <form
          className="flex items-center gap-2"
          onSubmit={(event) => {
            event.preventDefault();
            save();
          }}
        >
          <ColorEmojiPicker
            color={form.color ?? undefined}
            emoji={form.photo ?? undefined}
            onColorChange={(color) => setForm((current) => ({ ...current, color, photo: null }))}
            onEmojiChange={(emoji) => setForm((current) => ({ ...current, color: null, photo: emoji.native }))}
          >
            <Button type="button" variant="outline" size="icon" className="size-9 shrink-0" aria-label={t("icon_text", "Ícone")}>
              {form.color || form.photo ? <ColumnIcon column={{ name: form.name, color: form.color, photo: form.photo }} /> : <Plus className="size-4" aria-hidden />}
            </Button>
          </ColorEmojiPicker>
          <Input autoFocus aria-label="Nome da coluna" placeholder="Nome da coluna.." value={form.name} onChange={(event) => setForm((current) => ({ ...current, name: event.target.value }))} />
          <Button type="submit">{t("save", "Salvar")}</Button>
        </form>
      </PopoverContent>
    </Popover>
  );
}
