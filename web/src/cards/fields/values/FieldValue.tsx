// A custom field's value drawn by its type: a colour dot, avatars, rating symbols, a
// progress bar, badges, the poll's votes or the value text. The card face draws it
// condensed (text cut to 30 characters); the properties panel in full.

import { Heart, Star, ThumbsUp } from "lucide-react";
import type { ReactNode } from "react";
import { Badge } from "../../../kit/Badge";
import { isRecord } from "../../../kit/isRecord";
import type { CustomField } from "../../cardRecords";
import { RATING_ICON_DEFAULT, RATING_SCALE_DEFAULT } from "../fieldTypes";
import { PollValue } from "./PollValue";
import { badgeColour, cutText, type ShownField } from "./shownField";

type Fields = Record<string, unknown>;

const RATING_ICONS: Readonly<Record<string, ReactNode>> = {
  heart: <Heart className="size-3" aria-hidden />,
  thumb: <ThumbsUp className="size-3" aria-hidden />,
  star: <Star className="size-3" aria-hidden />,
};

export interface FieldValueProps {
  field: ShownField;
  /** The environment's definition of the field: the rating's scale and symbol, the poll's options. */
  definition: CustomField | undefined;
  cardId: number;
  /** Whether the user may vote in a poll. */
  canEdit: boolean;
  /** Text cut to 30 characters, as on a card face. */
  condensed?: boolean;
}

/** Types whose drawn value is also its editor. */
export const editsInPlace = (type: string) => type === "poll";

function Rating({ field, definition }: Pick<FieldValueProps, "field" | "definition">) {
  const value = Number(field.value);
  if (field.value === "" || !Number.isFinite(value)) return null;
  const source: Fields = definition ?? field.source;
  const scale = Number(source.rating_scale) > 0 ? Number(source.rating_scale) : RATING_SCALE_DEFAULT;
  const symbol = typeof source.rating_icon === "string" && source.rating_icon !== "" ? source.rating_icon : RATING_ICON_DEFAULT;
  return (
    <span data-testid="rating" aria-label={`${field.name}: ${value}`} className="flex items-center gap-0.5 text-amber-500">
      {Array.from({ length: scale }, (_, at) => (
        <span key={at} data-filled={at < value} className={at < value ? "" : "opacity-30"}>
          {RATING_ICONS[symbol] ?? symbol}
        </span>
      ))}
    </span>
  );
}

function People({ people }: { people: unknown }) {
  const shown = (Array.isArray(people) ? people : []).filter(isRecord);
  if (shown.length === 0) return null;
  return (
    <span className="flex -space-x-1">
      {shown.map((person, at) => (
        <span key={at} title={String(person.name ?? "")} className="inline-flex size-5 items-center justify-center rounded-full border bg-muted text-[10px]">
          {String(person.name ?? "?").charAt(0).toUpperCase()}
        </span>
      ))}
    </span>
  );
}

function Progress({ value }: { value: string }) {
  const share = Math.min(100, Math.max(0, Number(value) || 0));
  return (
    <span className="flex items-center gap-1 text-[11px]">
      <span className="h-1.5 w-16 rounded-full bg-muted">
        <span className="block h-full rounded-full bg-primary" style={{ width: `${share}%` }} />
      </span>
      {`${share}%`}
    </span>
  );
}

export function FieldValue({ field, definition, cardId, canEdit, condensed = false }: FieldValueProps) {
  const { source } = field;
  switch (field.type) {
    case "color":
      return <span title={field.value} data-testid="colour-value" className="inline-block size-3 rounded-full" style={{ backgroundColor: field.value }} />;
    case "people":
      return <People people={source.people} />;
    case "rating":
      return <Rating field={field} definition={definition} />;
    case "progress":
      return <Progress value={field.value} />;
    case "poll":
      return <PollValue field={field} definition={definition} cardId={cardId} canEdit={canEdit} condensed={condensed} />;
    case "label":
      return (
        <span className="flex flex-wrap gap-1">
          {(Array.isArray(source.labels) ? source.labels : []).filter(isRecord).map((label, at) => (
            <Badge key={at} name={String(label.content ?? "")} color={badgeColour(label.color)} />
          ))}
        </span>
      );
    case "select":
      return <Badge name={field.value} color={badgeColour(field.color ?? (isRecord(source.option_select) ? source.option_select.color : undefined))} />;
    case "date":
    case "datetime-local":
      return <span>{field.value}</span>;
    default:
      return <span>{condensed ? cutText(field.value) : field.value}</span>;
  }
}
