// One picker of where a card goes: an environment of the enterprise (searched by name, six
// at a time) or one of the enterprise's tasks (searched on the server, pages joined), and,
// for a task being created, "private". The move dialogs and the creation dialog use it.

import { useQuery } from "@tanstack/react-query";
import { ChevronsUpDown, Lock } from "lucide-react";
import { useMemo, useState, type ReactNode } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import type { Environment } from "../../core/currentEnvironment/environment";
import { EnvironmentIcon, environmentsByPermissionQuery, environmentsQuery } from "../../environments/environmentFolders";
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
  /** The button's accessible name, when its text does not say what it picks. */
  label?: string;
  /** A "Privado" group whose one entry chooses a private task; the button shows it while `chosen`. */
  privateChoice?: { chosen: boolean; onChoose: () => void };
  /** The environments offered: the user's (default), those where the user holds at least a level, or none. */
  environments?: "mine" | "none" | { minLevel: string };
  /** Only the cards it accepts are offered. */
  offersCard?: (card: Card) => boolean;
  /** Only the environments it accepts are offered. */
  offersEnvironment?: (environment: Environment) => boolean;
  searchPlaceholder?: string;
  /** What an empty picker says. */
  emptyText?: string;
  /** A trigger of the caller's own in place of the combobox button. */
  trigger?: ReactNode;
  searchDelayMs?: number;
}

/** Where a card sits: its first place's environment and column names. */
export function cardWhereabouts(card: Card): string {
  const [place] = cardPlaces(card);
  return [place?.environment?.name, place?.column?.name].filter(Boolean).join(" › ");
}

function TaskLabel({ card }: { card: Card }) {
  return (
    <span className="flex min-w-0 flex-col items-start">
      <span className="max-w-full truncate">{card.title}</span>
      <span className="max-w-full truncate text-xs text-muted-foreground">{cardWhereabouts(card)}</span>
    </span>
  );
}

function PrivateLabel() {
  const { t } = useTranslation();
  return (
    <span className="flex items-center gap-2 truncate">
      <Lock aria-hidden />
      {t("private_for_you", "Privado para você")}
    </span>
  );
}

/** What the button shows: the chosen place, private, or the placeholder. */
function PickedPlace({ value, privateChosen, placeholder }: { value: PlaceChoice | null; privateChosen: boolean; placeholder: string }) {
  if (value?.kind === "task") return <TaskLabel card={value.card} />;
  if (value?.kind === "environment") return <span className="truncate">{value.environment.name}</span>;
  if (privateChosen) return <PrivateLabel />;
  return <span className="truncate">{placeholder}</span>;
}

/** The environments offered, filtered by the search. */
function useOfferedEnvironments(offered: NonNullable<PlacePickerProps["environments"]>, search: string, accepts?: (environment: Environment) => boolean): Environment[] {
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const minLevel = typeof offered === "object" ? offered.minLevel : "";
  const mine = useQuery({ ...environmentsQuery(enterpriseId ?? ""), enabled: offered === "mine" && enterpriseId !== undefined });
  const permitted = useQuery({ ...environmentsByPermissionQuery(minLevel), enabled: minLevel !== "" });
  const list = offered === "mine" ? mine.data : offered === "none" ? undefined : permitted.data;
  return useMemo(() => {
    const needle = search.trim().toLowerCase();
    return (list ?? []).filter((environment) => environment.name.toLowerCase().includes(needle) && (accepts?.(environment) ?? true));
  }, [list, search, accepts]);
}

function EnvironmentGroup({ matching, onChoose }: { matching: Environment[]; onChoose: (environment: Environment) => void }) {
  const { t } = useTranslation();
  const [shown, setShown] = useState(ENVIRONMENTS_STEP);
  return (
    <CommandGroup heading={t("environments_text", "Ambientes")}>
      {matching.slice(0, shown).map((environment) => (
        <CommandItem key={`environment-${environment.id}`} value={`environment-${environment.id}`} onSelect={() => onChoose(environment)}>
          <EnvironmentIcon environment={environment} size="xs" />
          <span className="truncate">{environment.name}</span>
        </CommandItem>
      ))}
      {matching.length === 0 && <p className="px-2 py-1.5 text-sm text-muted-foreground">{t("no_environment_found", "Nenhum ambiente encontrado.")}</p>}
      {matching.length > shown && (
        <CommandItem value="environments-more" onSelect={() => setShown((held) => held + ENVIRONMENTS_STEP)}>
          {t("load_more", "Carregar mais")}
        </CommandItem>
      )}
    </CommandGroup>
  );
}

export function PlacePicker({
  value,
  onChange,
  excludedCardIds = [],
  placeholder,
  disabled = false,
  label,
  privateChoice,
  environments = "mine",
  offersCard,
  offersEnvironment,
  searchPlaceholder,
  emptyText,
  trigger,
  searchDelayMs = SEARCH_DELAY_MS,
}: PlacePickerProps) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState("");
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const matching = useOfferedEnvironments(environments, search, offersEnvironment);
  const searchTerm = useDebounce(search.trim(), searchDelayMs);
  const cards = useEnterpriseCards(enterpriseId, { searchTerm }, { enabled: open });
  const tasks = useMemo(
    () => joinedCards(cards.data?.pages).filter((card) => card.title?.trim() && !excludedCardIds.includes(card.id) && (offersCard?.(card) ?? true)),
    [cards.data, excludedCardIds, offersCard],
  );
  const privateShown = privateChoice !== undefined && t("private_for_you", "Privado para você").toLowerCase().includes(search.trim().toLowerCase());
  const nothingFound = !privateShown && matching.length === 0 && tasks.length === 0 && !cards.isFetching;

  const close = () => {
    setOpen(false);
    setSearch("");
  };
  const choose = (choice: PlaceChoice) => {
    onChange(choice);
    close();
  };

  return (
    <Popover open={open} onOpenChange={(next) => (next ? setOpen(true) : close())}>
      <PopoverTrigger asChild disabled={disabled}>
        {trigger ?? (
          <Button
            variant="outline"
            role="combobox"
            aria-expanded={open}
            aria-label={label}
            disabled={disabled}
            className="h-auto min-h-9 w-full justify-between rounded-md font-normal"
          >
            <PickedPlace value={value} privateChosen={privateChoice?.chosen ?? false} placeholder={placeholder ?? t("select_where_you_want_to_move", "Selecione para onde você quer mover")} />
            <ChevronsUpDown className="opacity-50" aria-hidden />
          </Button>
        )}
      </PopoverTrigger>
      <PopoverContent className="w-[var(--radix-popover-trigger-width)] min-w-72 p-0" align="start">
        <Command shouldFilter={false}>
          <CommandInput placeholder={searchPlaceholder ?? t("search_it", "Pesquise...")} value={search} onValueChange={setSearch} />
          <CommandList>
            {nothingFound && <p className="px-2 py-3 text-center text-sm text-muted-foreground">{emptyText ?? t("no_results_found", "Nenhum resultado encontrado.")}</p>}
            {privateChoice && privateShown && (
              <CommandGroup heading={t("private_text", "Privado")}>
                <CommandItem
                  value="private"
                  onSelect={() => {
                    privateChoice.onChoose();
                    close();
                  }}
                >
                  <PrivateLabel />
                </CommandItem>
              </CommandGroup>
            )}
            {environments !== "none" && <EnvironmentGroup matching={matching} onChoose={(environment) => choose({ kind: "environment", environment })} />}
            <CommandGroup heading={t("tasks_text", "Tarefas")}>
              {tasks.map((card) => (
                <CommandItem key={`task-${card.id}`} value={`task-${card.id}`} onSelect={() => choose({ kind: "task", card })}>
                  <TaskLabel card={card} />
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
