// One picker of where a card goes: an environment of the enterprise (searched by name, six
// at a time) or one of the enterprise's tasks (searched on the server, pages joined). The
// move dialogs use it, and so may the creation dialog and the places box.

import { useQuery } from "@tanstack/react-query";
import { ChevronsUpDown } from "lucide-react";
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import type { Environment } from "../../core/currentEnvironment/environment";
import { EnvironmentIcon, environmentsQuery } from "../../environments/environmentFolders";
import { useDebounce } from "../../kit/hooks/useDebounce";
import { Button } from "../../kit/ui/button";
import { Command, CommandGroup, CommandInput, CommandItem, CommandList } from "../../kit/ui/command";
import { Popover, PopoverContent, PopoverTrigger } from "../../kit/ui/popover";
import { Spinner } from "../../kit/ui/spinner";
import { cardPlaces } from "../cardPlaces";
import type { Card } from "../cardRecords";
import { joinedCards, useEnterpriseCards } from "./useEnterpriseCards";

export type PlaceChoice = { kind: "environment"; environment: Environment } | { kind: "task"; card: Card };

const ENVIRONMENTS_STEP = 6;
const SEARCH_DELAY_MS = 500;

export interface PlacePickerProps {
  value: PlaceChoice | null;
  onChange: (choice: PlaceChoice) => void;
  /** Cards not offered (such as the card being moved). */
  excludedCardIds?: readonly (number | string)[];
  placeholder?: string;
  disabled?: boolean;
}

/** Where a card sits: its first place's environment and column names. */
export function cardWhereabouts(card: Card): string {
  const [place] = cardPlaces(card);
  return [place?.environment?.name, place?.column?.name].filter(Boolean).join(" › ");
}


export function PlacePicker({ value, onChange, excludedCardIds = [], placeholder, disabled = false }: PlacePickerProps) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState("");
  const [environmentsShown, setEnvironmentsShown] = useState(ENVIRONMENTS_STEP);
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const environments = useQuery({ ...environmentsQuery(enterpriseId ?? ""), enabled: enterpriseId !== undefined });
  const searchTerm = useDebounce(search.trim(), SEARCH_DELAY_MS);
  const cards = useEnterpriseCards(enterpriseId, { searchTerm }, { enabled: open });

  const matching = useMemo(() => {
    const needle = search.trim().toLowerCase();
    return (environments.data ?? []).filter((environment) => environment.name.toLowerCase().includes(needle));
  }, [environments.data, search]);
  const tasks = useMemo(
    () => joinedCards(cards.data?.pages).filter((card) => card.title?.trim() && !excludedCardIds.includes(card.id)),
    [cards.data, excludedCardIds],
  );

  const choose = (choice: PlaceChoice) => {
    onChange(choice);
    setOpen(false);
  };
  const label = value?.kind === "environment" ? value.environment.name : value?.kind === "task" ? value.card.title : null;

  return (
    <Popover
      open={open}
      onOpenChange={(next) => {
        setOpen(next);
        if (!next) setSearch("");
      }}
    >
      <PopoverTrigger asChild>
        <Button variant="outline" role="combobox" aria-expanded={open} disabled={disabled} className="w-full justify-between rounded-md font-normal">
          <span className="truncate">{label ?? placeholder ?? t("select_where_you_want_to_move", "Selecione para onde você quer mover")}</span>
          <ChevronsUpDown className="opacity-50" aria-hidden />
        </Button>
      </PopoverTrigger>
      <PopoverContent className="w-[var(--radix-popover-trigger-width)] min-w-72 p-0" align="start">
        <Command shouldFilter={false}>
          <CommandInput placeholder="Pesquise..." value={search} onValueChange={setSearch} />
          <CommandList>
            <CommandGroup heading={t("environments_text", "Ambientes")}>
              {matching.slice(0, environmentsShown).map((environment) => (
                <CommandItem key={`environment-${environment.id}`} value={`environment-${environment.id}`} onSelect={() => choose({ kind: "environment", environment })}>
                  <EnvironmentIcon environment={environment} size="xs" />
                  <span className="truncate">{environment.name}</span>
                </CommandItem>
              ))}
              {matching.length === 0 && <p className="px-2 py-1.5 text-sm text-muted-foreground">Nenhum ambiente encontrado.</p>}
              {matching.length > environmentsShown && (
                <CommandItem value="environments-more" onSelect={() => setEnvironmentsShown((shown) => shown + ENVIRONMENTS_STEP)}>
                  {t("load_more", "Carregar mais")}
                </CommandItem>
              )}
            </CommandGroup>
            <CommandGroup heading={t("tasks_text", "Tarefas")}>
              {tasks.map((card) => (
                <CommandItem key={`task-${card.id}`} value={`task-${card.id}`} onSelect={() => choose({ kind: "task", card })}>
                  <span className="flex min-w-0 flex-col">
                    <span className="truncate">{card.title}</span>
                    <span className="truncate text-xs text-muted-foreground">{cardWhereabouts(card)}</span>
                  </span>
                </CommandItem>
              ))}
              {cards.isFetching && <Spinner className="mx-auto my-1" />}
              {cards.hasNextPage && !cards.isFetchingNextPage && (
                <CommandItem value="tasks-more" onSelect={() => void cards.fetchNextPage()}>
                  {t("load_more", "Carregar mais")}
                </CommandItem>
              )}
            </CommandGroup>
          </CommandList>
        </Command>
      </PopoverContent>
    </Popover>
  );
}
