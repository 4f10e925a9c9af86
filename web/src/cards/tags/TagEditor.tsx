// A card's tags (panel row "Etiquetas", subtask tags cell, board cards): coloured badges,
// each with "×" for editors, and a picker of the environment's tags with an input where
// Enter assigns the tag of that name or creates a new one.

import { Check, Plus, Tag } from "lucide-react";
import { useState, type KeyboardEvent, type SyntheticEvent } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Badge } from "../../kit/Badge";
import { cn } from "../../kit/cn";
import { Command, CommandEmpty, CommandGroup, CommandInput, CommandItem, CommandList } from "../../kit/ui/command";
import { Popover, PopoverContent, PopoverTrigger } from "../../kit/ui/popover";
import { useEnvironmentTags } from "./environmentTags";
import { assignmentOf, enterAction, matchingTags, shownAssignments, type EnvironmentTag } from "./tagAssignments";
import { useTagChanges, type TagCache, type TagCard } from "./useTagChanges";

interface TagEditorProps {
  card: TagCard;
  environmentId: number | null | undefined;
  editable: boolean;
  /** No "×" on the badges. */
  hideRemove?: boolean;
  caches?: readonly TagCache[];
  className?: string;
}

const stop = (event: SyntheticEvent) => event.stopPropagation();

function TagPicker({ environmentId, changes }: { environmentId: number | null | undefined; changes: ReturnType<typeof useTagChanges> }) {
  const { t } = useTranslation();
  const [typed, setTyped] = useState("");
  const { data: tags = [], isLoading } = useEnvironmentTags(environmentId, true);
  const shown = matchingTags(typed, tags);

  const create = (name: string) => {
    setTyped("");
    void changes.createAndAdd(name);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    const action = enterAction(typed, tags);
    if (action.kind === "add") {
      setTyped("");
      void changes.addTag(action.tag);
    } else if (action.kind === "create") create(action.name);
  };

  const empty = () => {
    if (isLoading) return t("load_ing", "Carregando...");
    if (typed.trim() === "") return tags.length === 0 ? t("no_registered_tags", "Nenhuma tag cadastrada.") : t("no_tags_found", "Nenhuma tag encontrada.");
    return (
      <button type="button" className="inline-flex items-center gap-2 text-foreground" onClick={() => create(typed.trim())}>
        {t("create_new_label_named", 'Criar nova etiqueta: "{{name}}"', { name: typed.trim() })}
        <kbd className="rounded border px-1 text-[0.625rem] text-muted-foreground">Enter</kbd>
      </button>
    );
  };

  return (
    <Command shouldFilter={false} data-slot="tag-picker">
      <CommandInput value={typed} onValueChange={setTyped} onKeyDown={onKeyDown} placeholder={t("enter_to_register_tag", "ENTER para cadastrar uma tag...")} />
      <CommandList>
        {shown.length === 0 && <CommandEmpty>{empty()}</CommandEmpty>}
        {shown.length > 0 && (
          <CommandGroup>
            {shown.map((tag: EnvironmentTag) => (
              <CommandItem key={tag.id} value={String(tag.id)} onSelect={() => void changes.toggle(tag)}>
                <Tag className="size-4" style={{ color: tag.color ?? undefined }} aria-hidden />
                <span className="flex-1 truncate">{tag.name}</span>
                {assignmentOf(changes.assignments, tag) && <Check aria-label={t("assigned", "Atribuído")} className="size-4" />}
              </CommandItem>
            ))}
          </CommandGroup>
        )}
      </CommandList>
    </Command>
  );
}

export function TagEditor({ card, environmentId, editable, hideRemove = false, caches, className }: TagEditorProps) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const changes = useTagChanges(card, environmentId, caches);
  const assignments = shownAssignments(changes.assignments);
  return (
    <div data-slot="tag-editor" className={cn("flex flex-wrap items-center gap-1", className)} onClick={stop} onPointerDown={stop}>
      {assignments.map((assignment) => {
        const tag = { id: assignment.label_card?.id ?? assignment.label_card_id ?? 0, name: assignment.label_card?.name ?? "", color: assignment.label_card?.color };
        return (
          <Badge
            key={assignment.id ?? tag.id}
            name={tag.name}
            color={tag.color ?? "#757575"}
            onRemove={editable && !hideRemove ? () => void changes.removeTag(tag) : undefined}
          />
        );
      })}
      {assignments.length === 0 && !editable && <span className="text-sm text-muted-foreground">{t("empty_text", "Vazio")}</span>}
      {editable && (
        <Popover open={open} onOpenChange={setOpen}>
          <PopoverTrigger asChild>
            <button type="button" aria-label={t("tags_text", "Etiquetas")} className="inline-flex items-center gap-1 rounded px-1 text-sm text-muted-foreground hover:bg-muted hover:text-foreground">
              <Plus className="size-3.5" aria-hidden />
              {assignments.length === 0 && t("empty_text", "Vazio")}
            </button>
          </PopoverTrigger>
          {open && (
            <PopoverContent className="w-64 p-0" align="start">
              <TagPicker environmentId={environmentId} changes={changes} />
            </PopoverContent>
          )}
        </Popover>
      )}
    </div>
  );
}
