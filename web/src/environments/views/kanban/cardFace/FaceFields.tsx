// A face's custom-field values, each drawn condensed by its type beside the field's name.

import { useQuery } from "@tanstack/react-query";
import { environmentInputsQuery, FieldValue } from "../../../../cards/cardFields";
import { useFaceShared } from "./faceContext";
import type { FaceField } from "./faceRules";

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
  const { canEdit } = useFaceShared();
  const definitions = useQuery(environmentInputsQuery(environmentId)).data ?? [];
  return (
    <dl data-slot="face-fields" className="flex flex-col gap-1 text-xs">
      {fields.map((field) => (
        <div key={field.id} className="flex min-w-0 items-center gap-1.5">
          <dt className="shrink-0 text-muted-foreground">{field.name}</dt>
          <dd className="min-w-0 truncate">
            <FieldValue field={field} definition={definitions.find((definition) => String(definition.id) === field.id)} cardId={cardId} canEdit={canEdit} condensed />
          </dd>
        </div>
      ))}
    </dl>
  );
}
