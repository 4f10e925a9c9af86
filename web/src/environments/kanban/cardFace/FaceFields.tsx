// A face's custom-field values, condensed: a colour dot, avatars, rating symbols, a
// progress bar, badges, poll votes or the value text.

import { useQuery } from "@tanstack/react-query";
import { Heart, Star, ThumbsUp } from "lucide-react";
import type { ReactNode } from "react";
import { environmentInputsQuery, RATING_ICON_DEFAULT, RATING_SCALE_DEFAULT } from "../../../cards/cardFields";
import type { CustomField } from "../../../cards/cardRecords";
import { Badge } from "../../../kit/Badge";
import { badgeColour, cutText, type FaceField } from "./faceRules";
import { PollValue } from "./PollValue";

type Fields = Record<string, unknown>;
const isRecord = (value: unknown): value is Fields => typeof value === "object" && value !== null && !Array.isArray(value);

const RATING_ICONS: Readonly<Record<string, ReactNode>> = {
  heart: <Heart className="size-3" aria-hidden />,
  thumb: <ThumbsUp className="size-3" aria-hidden />,
  star: <Star className="size-3" aria-hidden />,
};

function Rating({ field, definition }: { field: FaceField; definition: CustomField | undefined }) {
  const value = Number(field.value);
  if (field.value === "" || !Number.isFinite(value)) return null;
  const source = definition ?? field.source;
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

function FieldValue({ field, definition, cardId }: { field: FaceField; definition: CustomField | undefined; cardId: number }) {
  const { source } = field;
  switch (field.type) {
    case "color":
      return <span title={field.value} data-testid="colour-value" className="inline-block size-3 rounded-full" style={{ backgroundColor: field.value }} />;
    case "people": {
      const people = (Array.isArray(source.people) ? source.people : []).filter(isRecord);
      if (people.length === 0) return null;
      return (
        <span className="flex -space-x-1">
          {people.map((person, at) => (
            <span key={at} title={String(person.name ?? "")} className="inline-flex size-5 items-center justify-center rounded-full border bg-muted text-[10px]">
              {String(person.name ?? "?").charAt(0).toUpperCase()}
            </span>
          ))}
        </span>
      );
    }
    case "rating":
      return <Rating field={field} definition={definition} />;
    case "progress": {
      const share = Math.min(100, Math.max(0, Number(field.value) || 0));
      return (
        <span className="flex items-center gap-1 text-[11px]">
          <span className="h-1.5 w-16 rounded-full bg-muted">
            <span className="block h-full rounded-full bg-primary" style={{ width: `${share}%` }} />
          </span>
          {`${share}%`}
        </span>
      );
    }
    case "poll":
      return <PollValue field={field} definition={definition} cardId={cardId} />;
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
      return <span>{cutText(field.value)}</span>;
  }
}

interface FaceFieldsProps {
  fields: readonly FaceField[];
  /** The environment whose field definitions the values are read with. */
  environmentId: number | null | undefined;
  cardId: number;
}

/** The values; the definitions are asked for only by faces that show some. */
export function FaceFields(props: FaceFieldsProps) {
  return props.fields.length === 0 ? null : <FieldList {...props} />;
}

function FieldList({ fields, environmentId, cardId }: FaceFieldsProps) {
  const definitions = useQuery(environmentInputsQuery(environmentId)).data ?? [];
  return (
    <dl data-slot="face-fields" className="flex flex-col gap-1 text-xs">
      {fields.map((field) => (
        <div key={field.id} className="flex min-w-0 items-center gap-1.5">
          <dt className="shrink-0 text-muted-foreground">{field.name}</dt>
          <dd className="min-w-0 truncate">
            <FieldValue field={field} definition={definitions.find((definition) => String(definition.id) === field.id)} cardId={cardId} />
          </dd>
        </div>
      ))}
    </dl>
  );
}
