// The list sections of the filter bar: options, users and environments, one or several.

import { useTranslation } from "../../../kit/hooks/useTranslation";
import { Avatar } from "../../../kit/avatar/Avatar";
import type { EnvironmentOption, FilterItem, FilterOption, UserOption } from "./filterBarTypes";
import { PickList, type PickEntry } from "./PickList";
import { NONE, SEARCH_THRESHOLD, pickMultiSelect, pickMultiUser, rankEntry, showsAllLabel } from "./sectionRules";

type ItemOf<Type extends FilterItem["type"]> = Extract<FilterItem, { type: Type }>;

const collator = new Intl.Collator("pt-BR", { sensitivity: "base" });

function OptionIcon({ option }: { option: FilterOption }) {
  if (option.icon) return <>{option.icon}</>;
  if (option.iconUrl) return <img src={option.iconUrl} alt="" className="size-4 rounded-sm" />;
  if (option.iconColor) return <span aria-hidden className="size-2.5 rounded-full" style={{ backgroundColor: option.iconColor }} />;
  return null;
}

function EnvironmentMark({ option }: { option: EnvironmentOption }) {
  if (option.photo) return <span aria-hidden>{option.photo}</span>;
  return <span aria-hidden className="size-2.5 rounded-full" style={{ backgroundColor: option.color || "#ccc" }} />;
}

const environmentHint = (option: EnvironmentOption) => (option.folderName ? <span className="text-xs text-muted-foreground">{option.folderName} /</span> : undefined);

const userAvatar = (user: UserOption) => <Avatar person={{ ...user, id: user.value }} size="xs" showTooltip={false} />;

export function MultiSelectSection({ item }: { item: ItemOf<"multi-select"> }) {
  const { t } = useTranslation();
  const allLabel = item.allLabel ?? t("all", "Todos");
  const count = item.options.length;
  const chosen = item.options.filter((option) => item.value.includes(option.value));
  return (
    <PickList
      label={item.label}
      multiple
      searchable={count > SEARCH_THRESHOLD}
      entries={item.options.map((option) => ({ value: option.value, label: option.label, leading: <OptionIcon option={option} />, checked: item.value.includes(option.value) }))}
      allEntry={{ label: allLabel, checked: item.value.length === 0, onPick: () => item.onChange([]) }}
      onPick={(value) => item.onChange(pickMultiSelect(item.key, item.value, value, count, item.allAsEmpty))}
      chips={showsAllLabel(item.value, count) ? [] : chosen.map((option) => ({ value: option.value, label: option.label, leading: <OptionIcon option={option} /> }))}
      onClear={item.value.length > 0 ? () => item.onChange([]) : undefined}
    />
  );
}

export function EnvironmentMultiSelectSection({ item }: { item: ItemOf<"environment-multi-select"> }) {
  const { t } = useTranslation();
  const chosen = item.options.filter((option) => item.value.includes(option.value));
  const toggle = (value: string) => item.onChange(item.value.includes(value) ? item.value.filter((entry) => entry !== value) : [...item.value, value]);
  return (
    <PickList
      label={item.label}
      multiple
      searchable
      entries={item.options.map((option) => ({ value: option.value, label: option.name, leading: <EnvironmentMark option={option} />, hint: environmentHint(option), checked: item.value.includes(option.value) }))}
      allEntry={{ label: item.allLabel ?? t("all_environments", "Todos ambientes"), checked: item.value.length === 0, onPick: () => item.onChange([]) }}
      onPick={toggle}
      chips={chosen.map((option) => ({ value: option.value, label: option.name, leading: <EnvironmentMark option={option} /> }))}
      onClear={item.value.length > 0 ? () => item.onChange([]) : undefined}
    />
  );
}

export function EnvironmentSelectSection({ item }: { item: ItemOf<"environment-select"> }) {
  const { t } = useTranslation();
  const chosen = item.options.find((option) => option.value === item.value);
  return (
    <PickList
      label={item.label}
      multiple={false}
      searchable={false}
      entries={item.options.map((option) => ({ value: option.value, label: option.name, leading: <EnvironmentMark option={option} />, hint: environmentHint(option), checked: option.value === item.value }))}
      allEntry={{ label: item.allLabel ?? t("all_environments", "Todos ambientes"), checked: item.value === null, onPick: () => item.onChange(null) }}
      onPick={(value) => item.onChange(value)}
      chips={chosen ? [{ value: chosen.value, label: chosen.name, leading: <EnvironmentMark option={chosen} /> }] : []}
    />
  );
}

export function UserSelectSection({ item }: { item: ItemOf<"user-select"> }) {
  const { t } = useTranslation();
  const chosen = item.options.find((user) => user.value === item.value);
  return (
    <PickList
      label={item.label}
      multiple={false}
      searchable
      entries={item.options.map((user) => ({ value: user.value, label: user.name, leading: userAvatar(user), checked: user.value === item.value }))}
      allEntry={{ label: item.allLabel ?? t("all", "Todos"), checked: item.value === null, onPick: () => item.onChange(null) }}
      onPick={(value) => item.onChange(value === item.value ? null : value)}
      chips={chosen ? [{ value: chosen.value, label: chosen.name, leading: userAvatar(chosen) }] : []}
      onClear={item.value !== null ? () => item.onChange(null) : undefined}
    />
  );
}

export function MultiUserSelectSection({ item }: { item: ItemOf<"multi-user-select"> }) {
  const { t } = useTranslation();
  const allLabel = item.allLabel ?? t("all", "Todos");
  const noneLabel = item.noneLabel ?? t("no_responsible", "Sem responsável");
  const users = [...item.options].sort((a, b) => collator.compare(a.name, b.name));
  const entries: PickEntry[] = [
    ...users.map((user) => ({ value: user.value, label: user.name, leading: userAvatar(user), checked: item.value.includes(user.value), rank: (text: string) => rankEntry("user", user.name, text) })),
    { value: NONE, label: noneLabel, checked: item.value.includes(NONE), rank: (text: string) => rankEntry("none", noneLabel, text) },
  ];
  const chips = item.value.map((value) => {
    const user = users.find((candidate) => candidate.value === value);
    return { value, label: value === NONE ? noneLabel : (user?.name ?? `#${value}`), leading: user ? userAvatar(user) : undefined, onRemove: () => item.onChange(pickMultiUser(item.value, value)) };
  });
  return (
    <PickList
      label={item.label}
      multiple
      searchable
      entries={entries}
      allEntry={{ label: allLabel, checked: item.value.length === 0, rank: (text) => rankEntry("all", allLabel, text), onPick: () => item.onChange([]) }}
      onPick={(value) => item.onChange(pickMultiUser(item.value, value))}
      chips={chips}
      onClear={item.value.length > 0 ? () => item.onChange([]) : undefined}
    />
  );
}
